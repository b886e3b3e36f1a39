#pragma once

#include <QString>

namespace studio::access {

// Operator passwords are kept only as salted PBKDF2-HMAC-SHA256 hashes:
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".
QString hashPassword(const QString& password);
// Compares in constant time; false for anything that is not such a hash.
bool verifyPassword(const QString& password, const QString& stored);

}  // namespace studio::access
