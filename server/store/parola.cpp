/*
 * Wraps libsodium's Argon2id string hashing. ParolaOzeti makes a self-describing hash text, and
 * ParolaDogru checks a password against one only after ParolaOzetiMi accepts it. Both run
 * SodyumHazirla before calling libsodium.
 */
#include "server/store/parola.h"

#include <sodium.h>
#include <stdexcept>

namespace {

void SodyumHazirla() {
    // sodium_init runs once per process, on first use; a failure is kept and thrown again on every
    // later call.
    static const int sonuc = sodium_init();
    if (sonuc < 0)
        throw std::runtime_error("libsodium cannot be initialised");
}

} // namespace

QString ParolaOzeti(const QString& parola) {
    SodyumHazirla();
    const QByteArray utf8 = parola.toUtf8();
    char ozet[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(ozet, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("a password cannot be hashed (out of memory)");
    return QString::fromLatin1(ozet);
}

bool ParolaDogru(const QString& ozet, const QString& parola) {
    if (!ParolaOzetiMi(ozet))
        return false;
    SodyumHazirla();
    const QByteArray metin = ozet.toLatin1();
    const QByteArray utf8 = parola.toUtf8();
    return crypto_pwhash_str_verify(metin.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

bool ParolaOzetiMi(const QString& metin) {
    // The length must stay below crypto_pwhash_STRBYTES, the buffer size libsodium's hash text,
    // with its terminating NUL, must fit.
    return metin.startsWith(QLatin1String("$argon2id$")) && metin.size() < crypto_pwhash_STRBYTES;
}
