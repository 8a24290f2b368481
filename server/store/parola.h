#pragma once

#include <QString>

// Passwords are kept only as Argon2id hashes (libsodium's crypto_pwhash_str, in its own text
// form "$argon2id$v=19$m=...,t=...,p=...$salt$hash"). The limits are libsodium's "interactive"
// ones: one check takes well under a tenth of a second and 64 MiB on these machines.

// The hash of a password, with a fresh random salt. Throws std::runtime_error when libsodium
// cannot hash (out of memory).
QString ParolaOzeti(const QString& parola);

// Whether `parola` is the password of `ozet`. A text that is not such a hash matches nothing.
bool ParolaDogru(const QString& ozet, const QString& parola);

// Whether a stored text is a hash of ours (and not a password in clear).
bool ParolaOzetiMi(const QString& metin);
