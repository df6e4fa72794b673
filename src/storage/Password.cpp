#include "storage/Password.h"

#include <sodium.h>

#include <QFileInfo>
#include <mutex>
#include <stdexcept>

#include "storage/GlobalPath.h"
#include "storage/StorageError.h"
#include "storage/TextFile.h"

namespace {

void EnsureSodium() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
    });
}

// Wipes a UTF-8 copy of a password when it goes out of scope.
struct SecretBytes {
    QByteArray bytes;
    explicit SecretBytes(const QString& s) : bytes(s.toUtf8()) {}
    ~SecretBytes() {
        if (!bytes.isEmpty()) sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
};

}  // namespace

namespace Password {

QString Hash(const QString& password) {
    EnsureSodium();
    SecretBytes pw(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.bytes.constData(), static_cast<unsigned long long>(pw.bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool IsHashed(const QString& stored) {
    if (!stored.startsWith(QLatin1String("$argon2id$"))) return false;
    EnsureSodium();
    const QByteArray s = stored.toLatin1();
    if (s.size() >= crypto_pwhash_STRBYTES) return false;
    // -1 means the text does not decode as a hash string of this scheme.
    return crypto_pwhash_str_needs_rehash(s.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
}

bool Matches(const QString& stored, const QString& password) {
    if (IsHashed(stored)) {
        SecretBytes pw(password);
        const QByteArray s = stored.toLatin1();
        return crypto_pwhash_str_verify(s.constData(), pw.bytes.constData(),
                                        static_cast<unsigned long long>(pw.bytes.size())) == 0;
    }
    EnsureSodium();
    SecretBytes a(stored);
    SecretBytes b(password);
    return a.bytes.size() == b.bytes.size() &&
           sodium_memcmp(a.bytes.constData(), b.bytes.constData(), static_cast<size_t>(a.bytes.size())) == 0;
}

}  // namespace Password

QString TAdminPassword::FileName() { return JoinPath({GetGlobalPath(), QStringLiteral("adminpass")}); }

namespace {
QString StoredAdmin() {
    const QString file = TAdminPassword::FileName();
    if (!QFileInfo(file).isFile()) return QString();
    const QStringList lines = TextFile::ReadLines(file);
    return lines.isEmpty() ? QString() : lines.first();
}
}  // namespace

bool TAdminPassword::IsSet() { return Password::IsHashed(StoredAdmin()); }

bool TAdminPassword::Check(const QString& password) {
    const QString stored = StoredAdmin();
    return Password::IsHashed(stored) && Password::Matches(stored, password);
}

void TAdminPassword::Set(const QString& password) { TextFile::WriteLines(FileName(), {Password::Hash(password)}); }
