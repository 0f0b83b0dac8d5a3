/*
 * Hashes through OpenSSL; `digest` must have room for kMD5Length bytes.
 */
#include "data/QFCrypto.h"

#include <openssl/evp.h>

void QFCrypto::MD5(const void* data, std::size_t length, std::uint8_t* digest) {
    unsigned int size = 0;
    EVP_Digest(data, length, digest, &size, EVP_md5(), nullptr);
}
