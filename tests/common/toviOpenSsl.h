#pragma once

// AES-128-ECB through OpenSSL, the reference that transfer files are checked
// against (tests) and measured against (benchmarks).

#include <QByteArray>

#include <memory>
#include <openssl/evp.h>

// in enciphered (encrypt) or deciphered with the 16-byte key, with or
// without PKCS#7 padding; empty when OpenSSL refuses (a bad padding on
// deciphering).
inline QByteArray toviOpenSslAes128Ecb(bool encrypt, const unsigned char* key, const QByteArray& in,
                                       bool padding = true)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) != 1)
        return {};
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0);
    QByteArray out(in.size() + 32, '\0');
    int done = 0, last = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &done, reinterpret_cast<const unsigned char*>(in.constData()),
                         int(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), o + done, &last) != 1)
        return {};
    out.truncate(done + last);
    return out;
}
