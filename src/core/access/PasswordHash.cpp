/*
 * Turns a typed password into a self-describing PBKDF2-HMAC-SHA256 record and checks a password
 * against such a record. hashPassword draws a fresh salt and uses the fixed iteration count.
 * verifyPassword takes the iteration count and salt from the stored text itself, so records
 * written with another count still verify.
 */
#include "core/access/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <QByteArray>
#include <QRandomGenerator>
#include <QStringList>

namespace studio::access {
namespace {

constexpr int kIterations = 210000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
const QString kScheme = QStringLiteral("pbkdf2-sha256");

// Derives kHashBytes bytes from the UTF-8 form of the password. It returns an empty array when
// OpenSSL reports failure, and verifyPassword then rejects that result by its size check.
QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    const QByteArray utf8 = password.toUtf8();
    QByteArray out(kHashBytes, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(utf8.constData(), utf8.size(),
                                     reinterpret_cast<const unsigned char*>(salt.constData()),
                                     salt.size(), iterations, EVP_sha256(), out.size(),
                                     reinterpret_cast<unsigned char*>(out.data()));
    return ok == 1 ? out : QByteArray();
}

}  // namespace

QString hashPassword(const QString& password) {
    QByteArray salt(kSaltBytes, '\0');
    // Four 32-bit words from the system generator fill the 16 salt bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          kSaltBytes / sizeof(quint32));
    const QByteArray hash = derive(password, salt, kIterations);
    return QStringList{kScheme, QString::number(kIterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(hash.toBase64())}
        .join(u'$');
}

bool verifyPassword(const QString& password, const QString& stored) {
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    bool okIterations = false;
    const int iterations = parts[1].toInt(&okIterations);
    // The count comes from stored text, so it is bounded before use; a huge value would make
    // derive run for a very long time.
    if (!okIterations || iterations < 1 || iterations > 10'000'000) return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    if (salt.isEmpty() || expected.size() != kHashBytes) return false;
    const QByteArray actual = derive(password, salt, iterations);
    return actual.size() == expected.size() &&
           CRYPTO_memcmp(actual.constData(), expected.constData(), actual.size()) == 0;
}

}  // namespace studio::access
