#pragma once

#include "toviCoreGlobal.h"
#include "toviError.h"

#include <cstdint>

// Progress callback of the cipher: called before each block with the number
// of blocks still to do (counting down from the total) and the user value.
typedef long (*toviAesCallBack)(int blocksLeft, long user);

// AES block cipher (FIPS-197, 128-bit block) with 128, 192 and 256-bit keys,
// ECB (mode 1) and CBC (mode 2), and PKCS#7-style padding. Buffers are owned
// by the caller; input and output may be the same buffer.
class TOVICORE_EXPORT CToviAes
{
public:
    enum
    {
        ModeEcb = 1,
        ModeCbc = 2
    };

    CToviAes();
    virtual ~CToviAes();

    // Clears all key material, then: 12 when keyLength is not 128, 192 or 256;
    // 13 when key is null; 15 when iv is null; 16 when mode is not 1 or 2;
    // else 0 and the object is initialised. key holds keyLength/8 bytes, and
    // so does iv (CBC uses its first 16 bytes).
    toviError Init(int keyLength, unsigned mode, const unsigned char* key, const unsigned char* iv);
    // 16 unless mode is 1 or 2.
    toviError SetMode(unsigned mode);
    void SetCallBack(toviAesCallBack callback, long user);

    // 14 when a buffer is null, 17 when length < 1, 11 when not initialised;
    // else processes length/16 whole blocks (a trailing partial block is
    // ignored) and returns 0. CBC restarts from the stored vector every call.
    toviError Encrypt(int length, const unsigned char* in, unsigned char* out);
    toviError Decrypt(int length, const unsigned char* in, unsigned char* out);

    // Pads with p = 16 - length % 16 bytes of value p and enciphers length + p
    // bytes into out (which must hold them); returns p. -1 when a buffer is
    // null, length < 1 or not initialised; 0 for an unknown mode.
    int PadEncrypt(int length, const unsigned char* in, unsigned char* out);
    // Deciphers length/16 blocks into out and returns the padding length p
    // (the plaintext is length - p bytes). -1 when a buffer is null, not
    // initialised, or the padding is wrong (p > 16 or the last p bytes are
    // not all p); 17 when length < 1.
    int PadDecrypt(int length, const unsigned char* in, unsigned char* out);

protected:
    void clear();
    void expandKey();
    // Runs blocks through the cipher in the current mode, continuing the CBC
    // chain in chain[] and the callback count in left.
    void encryptBlocks(int blocks, const unsigned char* in, unsigned char* out, uint32_t chain[4], int& left);
    void decryptBlocks(int blocks, const unsigned char* in, unsigned char* out, uint32_t chain[4], int& left);
    void loadIv(uint32_t chain[4]) const;

    int m_KeyLength;
    unsigned char m_Key[32];
    uint32_t m_EncKey[60];
    uint32_t m_DecKey[60];
    int m_Rounds;
    bool m_Initialized;
    unsigned m_Mode;
    unsigned char m_IV[32];
    toviAesCallBack m_CallBack;
    long m_User;
};
