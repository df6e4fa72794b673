#pragma once

#include <QString>

// Stored passwords: libsodium's argon2id string form, which carries the
// scheme, a random salt and the digest. The password as typed is never
// written anywhere; only its stored form is.
namespace Password {

// The costs Hash gives a password: the program's own (64 MiB, 2 passes, 1
// lane), or libsodium's least, which only the test programs ask for (for
// their whole process, at their start), so that the hundreds of passwords
// they make and check do not take most of their time. A check always runs
// with the costs its stored line states.
enum class THashCost { Program, Least };
void SetHashCost(THashCost cost);

// The stored form of a password (a fresh salt every call). Throws
// TStorageFault when the memory the hashing needs cannot be had.
QString Hash(const QString& password);
// Whether a stored line is in the hashed form (as opposed to a plain password
// left by an older registry file).
bool IsHashed(const QString& stored);
// Checks a typed password against a stored line: hashed lines are verified,
// plain lines compared exactly. A hashed line whose costs are not within
// CostsWithinBound never matches: its check is not run at all.
bool Matches(const QString& stored, const QString& password);
// Whether a hashed line states memory, time and lane costs that the check may
// run with: at most 256 MiB, 8 passes and 8 lanes (Hash uses 64 MiB, 2 passes,
// 1 lane). A line whose costs cannot be read is not within the bound.
bool CostsWithinBound(const QString& stored);

}  // namespace Password

// The administrator password: a setting kept in the file "adminpass" under the
// storage root, one line in the hashed form. There is no built-in value; until
// it is set, nobody can log in as the administrator.
class TAdminPassword {
public:
    TAdminPassword() = delete;
    static QString FileName();
    // True when the file holds a password in the hashed form.
    static bool IsSet();
    // True when the setting exists and the password matches it.
    static bool Check(const QString& password);
    // Stores the password (hashed); throws TStorageError when it cannot be written.
    static void Set(const QString& password);
};
