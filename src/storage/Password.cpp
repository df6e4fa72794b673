/*
 * Hashes and checks passwords with libsodium's Argon2id string format, and keeps the
 * administrator's password as a hash in the file "adminpass" of the storage root. Each function
 * that calls libsodium first runs EnsureSodium, which initialises the library once per process.
 * Matches checks a hashed stored text only after CostsWithinBound has accepted the costs it names.
 * An unhashed text falls back to a plain comparison, but TAdminPassword accepts only a hashed
 * stored line. SetHashCost chooses the cost of hashes that Hash makes afterwards.
 */
#include "storage/Password.h"

#include <sodium.h>

#include <QFileInfo>
#include <atomic>
#include <mutex>

#include "storage/GlobalPath.h"
#include "storage/StorageError.h"
#include "storage/TextFile.h"

namespace {

// If the initialiser throws, std::call_once does not mark the flag as done, so the next call tries
// again.
void EnsureSodium() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0)
            throw TStorageFault(QStringLiteral("Не удалось подготовить шифрование паролей"));
    });
}

// Wipes a UTF-8 copy of a password when it goes out of scope.
struct SecretBytes {
    // Only this UTF-8 copy is wiped. Copying is disabled so that no second owner of the bytes can
    // escape the wipe.
    QByteArray bytes;
    explicit SecretBytes(const QString& s) : bytes(s.toUtf8()) {}
    ~SecretBytes() {
        if (!bytes.isEmpty()) sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
};

// Atomic so that SetHashCost and Hash may run on different threads. Program uses the library's
// interactive limits, and Least uses its minimums.
std::atomic<Password::THashCost> HashCost{Password::THashCost::Program};

}  // namespace

namespace Password {

void SetHashCost(THashCost cost) { HashCost = cost; }

QString Hash(const QString& password) {
    EnsureSodium();
    SecretBytes pw(password);
    char out[crypto_pwhash_STRBYTES];
    const bool least = HashCost == THashCost::Least;
    // On failure (the message reports a lack of memory) a TStorageFault is thrown; no empty hash
    // is ever returned.
    if (crypto_pwhash_str(out, pw.bytes.constData(), static_cast<unsigned long long>(pw.bytes.size()),
                          least ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          least ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw TStorageFault(QStringLiteral("Не удалось зашифровать пароль: недостаточно памяти"));
    // The library writes a NUL-terminated ASCII string into out, so reading it as Latin-1 stops at
    // the terminator.
    return QString::fromLatin1(out);
}

bool IsHashed(const QString& stored) {
    // The prefix is checked before libsodium is initialised, so plain text is rejected without
    // touching the library.
    if (!stored.startsWith(QLatin1String("$argon2id$"))) return false;
    EnsureSodium();
    const QByteArray s = stored.toLatin1();
    // A valid string, including its terminator, fits in crypto_pwhash_STRBYTES bytes, so anything
    // longer is rejected before the library reads it.
    if (s.size() >= crypto_pwhash_STRBYTES) return false;
    // -1 means the text does not decode as a hash string of this scheme.
    return crypto_pwhash_str_needs_rehash(s.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
}

bool CostsWithinBound(const QString& stored) {
    constexpr quint64 MaxMemoryKiB = 256 * 1024;
    constexpr quint64 MaxPasses = 8;
    constexpr quint64 MaxLanes = 8;
    // "$argon2id$v=19$m=<KiB>,t=<passes>,p=<lanes>$<salt>$<digest>"
    const QStringList parts = stored.split(QLatin1Char('$'));
    // "$argon2id$v=19$m=65536,t=2,p=1$salt$digest" splits into six parts, and the leading "$"
    // makes the first one empty; the costs are in part 3.
    if (parts.size() != 6 || !parts[0].isEmpty() || parts[1] != QLatin1String("argon2id"))
        return false;
    const QStringList costs = parts[3].split(QLatin1Char(','));
    if (costs.size() != 3) return false;
    // Plain decimal digits only, read with an upper limit so that no text can
    // overflow into a small number.
    const auto cost = [](const QString& field, QLatin1String key, quint64 max, quint64* value) {
        // "m=" with no digits, or any non-digit, fails. The value check runs after each digit, so
        // it stops before it can overflow; "m=300000" fails at the sixth digit.
        if (!field.startsWith(key) || field.size() == key.size()) return false;
        quint64 v = 0;
        for (qsizetype i = key.size(); i < field.size(); ++i) {
            const QChar c = field[i];
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
            v = v * 10 + static_cast<quint64>(c.unicode() - '0');
            if (v > max) return false;
        }
        *value = v;
        return true;
    };
    quint64 m = 0, t = 0, p = 0;
    return cost(costs[0], QLatin1String("m="), MaxMemoryKiB, &m) &&
           cost(costs[1], QLatin1String("t="), MaxPasses, &t) &&
           cost(costs[2], QLatin1String("p="), MaxLanes, &p);
}

bool Matches(const QString& stored, const QString& password) {
    if (IsHashed(stored)) {
        // The line states the costs its check runs with: a line written by hand
        // could make one login take a gigabyte, seconds or forever.
        if (!CostsWithinBound(stored)) return false;
        SecretBytes pw(password);
        const QByteArray s = stored.toLatin1();
        return crypto_pwhash_str_verify(s.constData(), pw.bytes.constData(),
                                        static_cast<unsigned long long>(pw.bytes.size())) == 0;
    }
    EnsureSodium();
    SecretBytes a(stored);
    SecretBytes b(password);
    // Lengths are compared first because sodium_memcmp needs two buffers of equal size. Content is
    // then compared in time that does not depend on where the bytes differ.
    return a.bytes.size() == b.bytes.size() &&
           sodium_memcmp(a.bytes.constData(), b.bytes.constData(), static_cast<size_t>(a.bytes.size())) == 0;
}

}  // namespace Password

QString TAdminPassword::FileName() { return JoinPath({GetGlobalPath(), QStringLiteral("adminpass")}); }

namespace {
// A missing file or an empty one yields an empty text, which IsHashed rejects; only the first line
// is used.
QString StoredAdmin() {
    const QString file = TAdminPassword::FileName();
    if (!QFileInfo(file).isFile()) return QString();
    const QStringList lines = TextFile::ReadLines(file);
    return lines.isEmpty() ? QString() : lines.first();
}
}  // namespace

bool TAdminPassword::IsSet() { return Password::IsHashed(StoredAdmin()); }

// IsHashed is checked first so that a plain or empty first line never reaches the plain-text
// branch of Matches.
bool TAdminPassword::Check(const QString& password) {
    const QString stored = StoredAdmin();
    return Password::IsHashed(stored) && Password::Matches(stored, password);
}

// The file holds only the new hash, written as a single line.
void TAdminPassword::Set(const QString& password) { TextFile::WriteLines(FileName(), {Password::Hash(password)}); }
