// Codec verb tables: pin default configurations and processing coefficients.  DataDwords is 0
// as stored; the configuration functions that publish a table with its count write it first.
#include "BoardTables.h"

// 10EC:0286, 62 verbs.
constinit HDA_VERB_TABLE<62> mVerbCodec0286Generic = {
    {0x10EC, 0x0286, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x12, 0xEB47),           // processing coefficient
        HDA_COEF(0, 0x3A, 0x5978),           // processing coefficient
        HDA_COEF(0, 0x5A, 0xC93B),           // processing coefficient
        HDA_COEF(0, 0x5D, 0xB310),           // processing coefficient
        HDA_COEF(0, 0x37, 0x384D),           // processing coefficient
        HDA_COEF(0, 0x44, 0x3E1C),           // processing coefficient
        HDA_COEF(0, 0x0A, 0xE971),           // processing coefficient
        HDA_COEF(0, 0x21, 0x1884),           // processing coefficient
        HDA_COEF(0, 0x54, 0x68B2),           // processing coefficient
    }};

// 10EC:0298, 68 verbs.
constinit HDA_VERB_TABLE<68> mVerbCodec0298Generic = {
    {0x10EC, 0x0298, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x4A, 0x63B6),           // processing coefficient
        HDA_COEF(0, 0x45, 0xB7A4),           // processing coefficient
        HDA_COEF(0, 0x3B, 0x18D7),           // processing coefficient
        HDA_COEF(0, 0x54, 0x6DD5),           // processing coefficient
        HDA_COEF(0, 0x4D, 0x7182),           // processing coefficient
        HDA_COEF(0, 0x24, 0xF88E),           // processing coefficient
        HDA_COEF(0, 0x58, 0x6CBC),           // processing coefficient
        HDA_COEF(0, 0x2A, 0xE03F),           // processing coefficient
        HDA_COEF(0, 0x09, 0x82AF),           // processing coefficient
        HDA_COEF(0, 0x18, 0x5277),           // processing coefficient
        HDA_COEF(0, 0x0B, 0xE3F2),           // processing coefficient
        HDA_COEF(0, 0x62, 0xBBA7),           // processing coefficient
    }};

// 10EC:0298, 156 verbs.
constinit HDA_VERB_TABLE<156> mVerbCodec0298Board8 = {
    {0x10EC, 0x0298, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x12, 0xB76B),           // processing coefficient
        HDA_COEF(0, 0x15, 0x5D6E),           // processing coefficient
        HDA_COEF(0, 0x31, 0x95EA),           // processing coefficient
        HDA_COEF(0, 0x4F, 0xDBB4),           // processing coefficient
        HDA_COEF(0, 0x48, 0x1621),           // processing coefficient
        HDA_COEF(0, 0x5C, 0x5EE5),           // processing coefficient
        HDA_COEF(0, 0x5E, 0xC115),           // processing coefficient
        HDA_COEF(0, 0x38, 0x7424),           // processing coefficient
        HDA_COEF(0, 0x41, 0x418F),           // processing coefficient
        HDA_COEF(0, 0x0A, 0x1B11),           // processing coefficient
        HDA_COEF(0, 0x58, 0x5E16),           // processing coefficient
        HDA_COEF(0, 0x4D, 0xE22A),           // processing coefficient
        HDA_COEF(0, 0x40, 0x71AD),           // processing coefficient
        HDA_COEF(0, 0x5B, 0x4A6B),           // processing coefficient
        HDA_COEF(0, 0x3E, 0xD2F5),           // processing coefficient
        HDA_COEF(0, 0x50, 0xF511),           // processing coefficient
        HDA_COEF(0, 0x55, 0x2311),           // processing coefficient
        HDA_COEF(0, 0x1F, 0x2F1B),           // processing coefficient
        HDA_COEF(0, 0x6A, 0xAA7C),           // processing coefficient
        HDA_COEF(0, 0x30, 0x6393),           // processing coefficient
        HDA_COEF(0, 0x41, 0xDAD5),           // processing coefficient
        HDA_COEF(0, 0x5F, 0xDCB3),           // processing coefficient
        HDA_COEF(0, 0x6B, 0xCBFF),           // processing coefficient
        HDA_COEF(0, 0x11, 0x5582),           // processing coefficient
        HDA_COEF(0, 0x2E, 0x6A2B),           // processing coefficient
        HDA_COEF(0, 0x09, 0x7978),           // processing coefficient
        HDA_COEF(0, 0x50, 0x96F9),           // processing coefficient
        HDA_COEF(0, 0x37, 0x4160),           // processing coefficient
        HDA_COEF(0, 0x47, 0xE194),           // processing coefficient
        HDA_COEF(0, 0x55, 0x88C8),           // processing coefficient
        HDA_COEF(0, 0x69, 0xA1CC),           // processing coefficient
        HDA_COEF(0, 0x51, 0xF0B5),           // processing coefficient
        HDA_COEF(0, 0x51, 0xE4EE),           // processing coefficient
        HDA_COEF(0, 0x6F, 0x6A2A),           // processing coefficient
        HDA_COEF(0, 0x32, 0x7D1C),           // processing coefficient
        HDA_COEF(0, 0x5F, 0x68F0),           // processing coefficient
        HDA_COEF(0, 0x4C, 0x5327),           // processing coefficient
        HDA_COEF(0, 0x44, 0xBD43),           // processing coefficient
        HDA_COEF(0, 0x43, 0x18C0),           // processing coefficient
        HDA_COEF(0, 0x32, 0x3D11),           // processing coefficient
        HDA_COEF(0, 0x3C, 0x5812),           // processing coefficient
        HDA_COEF(0, 0x27, 0x2514),           // processing coefficient
        HDA_COEF(0, 0x63, 0xC4D9),           // processing coefficient
        HDA_COEF(0, 0x5C, 0x826B),           // processing coefficient
        HDA_COEF(0, 0x35, 0x5818),           // processing coefficient
        HDA_COEF(0, 0x1B, 0xA12C),           // processing coefficient
        HDA_COEF(0, 0x39, 0x61FC),           // processing coefficient
        HDA_COEF(0, 0x54, 0x5049),           // processing coefficient
        HDA_COEF(0, 0x1C, 0xD468),           // processing coefficient
        HDA_COEF(0, 0x11, 0x492D),           // processing coefficient
        HDA_COEF(0, 0x4C, 0xF59C),           // processing coefficient
        HDA_COEF(0, 0x44, 0x75B7),           // processing coefficient
        HDA_COEF(0, 0x01, 0x294A),           // processing coefficient
        HDA_COEF(0, 0x1E, 0xC73F),           // processing coefficient
        HDA_COEF(0, 0x23, 0x4CE6),           // processing coefficient
        HDA_COEF(0, 0x0E, 0x3CDA),           // processing coefficient
    }};

// 10EC:0298, 156 verbs.
constinit HDA_VERB_TABLE<156> mVerbCodec0298Board32 = {
    {0x10EC, 0x0298, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x5B, 0xE99F),           // processing coefficient
        HDA_COEF(0, 0x5C, 0x6E07),           // processing coefficient
        HDA_COEF(0, 0x58, 0x27F4),           // processing coefficient
        HDA_COEF(0, 0x4D, 0x3E6C),           // processing coefficient
        HDA_COEF(0, 0x53, 0xC3B3),           // processing coefficient
        HDA_COEF(0, 0x3B, 0xAD1F),           // processing coefficient
        HDA_COEF(0, 0x6F, 0x3CC4),           // processing coefficient
        HDA_COEF(0, 0x3E, 0x2A1A),           // processing coefficient
        HDA_COEF(0, 0x10, 0x71E9),           // processing coefficient
        HDA_COEF(0, 0x4A, 0x0CA8),           // processing coefficient
        HDA_COEF(0, 0x05, 0x734B),           // processing coefficient
        HDA_COEF(0, 0x0D, 0x4159),           // processing coefficient
        HDA_COEF(0, 0x4D, 0x965C),           // processing coefficient
        HDA_COEF(0, 0x17, 0xD1A2),           // processing coefficient
        HDA_COEF(0, 0x6E, 0xD47F),           // processing coefficient
        HDA_COEF(0, 0x1D, 0x7F6D),           // processing coefficient
        HDA_COEF(0, 0x0B, 0xBCFD),           // processing coefficient
        HDA_COEF(0, 0x19, 0x6FE4),           // processing coefficient
        HDA_COEF(0, 0x58, 0xF30C),           // processing coefficient
        HDA_COEF(0, 0x69, 0x807D),           // processing coefficient
        HDA_COEF(0, 0x5B, 0x900A),           // processing coefficient
        HDA_COEF(0, 0x1B, 0xEB53),           // processing coefficient
        HDA_COEF(0, 0x43, 0x62DF),           // processing coefficient
        HDA_COEF(0, 0x5A, 0x97CD),           // processing coefficient
        HDA_COEF(0, 0x05, 0xF690),           // processing coefficient
        HDA_COEF(0, 0x6A, 0x4A84),           // processing coefficient
        HDA_COEF(0, 0x10, 0xD71C),           // processing coefficient
        HDA_COEF(0, 0x41, 0x8162),           // processing coefficient
        HDA_COEF(0, 0x0C, 0xF663),           // processing coefficient
        HDA_COEF(0, 0x2C, 0x3180),           // processing coefficient
        HDA_COEF(0, 0x6B, 0x2E1B),           // processing coefficient
        HDA_COEF(0, 0x27, 0xF865),           // processing coefficient
        HDA_COEF(0, 0x55, 0x3F9B),           // processing coefficient
        HDA_COEF(0, 0x48, 0x30CA),           // processing coefficient
        HDA_COEF(0, 0x5A, 0xC442),           // processing coefficient
        HDA_COEF(0, 0x25, 0x0A3E),           // processing coefficient
        HDA_COEF(0, 0x46, 0xF465),           // processing coefficient
        HDA_COEF(0, 0x4C, 0xC9C1),           // processing coefficient
        HDA_COEF(0, 0x30, 0xE36F),           // processing coefficient
        HDA_COEF(0, 0x21, 0x211E),           // processing coefficient
        HDA_COEF(0, 0x16, 0xE3C8),           // processing coefficient
        HDA_COEF(0, 0x63, 0x16C0),           // processing coefficient
        HDA_COEF(0, 0x29, 0x9775),           // processing coefficient
        HDA_COEF(0, 0x6F, 0x0527),           // processing coefficient
        HDA_COEF(0, 0x45, 0x7AB3),           // processing coefficient
        HDA_COEF(0, 0x48, 0x79BC),           // processing coefficient
        HDA_COEF(0, 0x4F, 0x700D),           // processing coefficient
        HDA_COEF(0, 0x1D, 0xC5C3),           // processing coefficient
        HDA_COEF(0, 0x13, 0x2B37),           // processing coefficient
        HDA_COEF(0, 0x52, 0xC297),           // processing coefficient
        HDA_COEF(0, 0x03, 0xF46A),           // processing coefficient
        HDA_COEF(0, 0x3A, 0xA95D),           // processing coefficient
        HDA_COEF(0, 0x0B, 0x4A70),           // processing coefficient
        HDA_COEF(0, 0x56, 0x120C),           // processing coefficient
        HDA_COEF(0, 0x29, 0x8CB6),           // processing coefficient
        HDA_COEF(0, 0x57, 0x76C7),           // processing coefficient
    }};

// 10EC:0274, 72 verbs.
constinit HDA_VERB_TABLE<72> mVerbCodec0274Board9 = {
    {0x10EC, 0x0274, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x02, 0x654F),           // processing coefficient
        HDA_COEF(0, 0x5D, 0x748A),           // processing coefficient
        HDA_COEF(0, 0x32, 0xA949),           // processing coefficient
        HDA_COEF(0, 0x00, 0x400E),           // processing coefficient
        HDA_COEF(0, 0x67, 0x088F),           // processing coefficient
        HDA_COEF(0, 0x15, 0x35B9),           // processing coefficient
        HDA_COEF(0, 0x12, 0x3C79),           // processing coefficient
        HDA_COEF(0, 0x09, 0xA8CF),           // processing coefficient
        HDA_COEF(0, 0x2F, 0x1F29),           // processing coefficient
        HDA_COEF(0, 0x6E, 0x67F8),           // processing coefficient
        HDA_COEF(0, 0x4A, 0x838A),           // processing coefficient
        HDA_COEF(0, 0x32, 0xA507),           // processing coefficient
        HDA_COEF(0, 0x4F, 0x57D6),           // processing coefficient
        HDA_COEF(0, 0x50, 0x9925),           // processing coefficient
    }};

// 10EC:0888, 244 verbs.
constinit HDA_VERB_TABLE<244> mVerbCodec0888Board64 = {
    {0x10EC, 0x0888, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x4B, 0xB2BF),           // processing coefficient
        HDA_COEF(0, 0x4A, 0x3783),           // processing coefficient
        HDA_COEF(0, 0x00, 0x9FDB),           // processing coefficient
        HDA_COEF(0, 0x43, 0xAB5D),           // processing coefficient
        HDA_COEF(0, 0x25, 0x53DC),           // processing coefficient
        HDA_COEF(0, 0x6C, 0xB254),           // processing coefficient
        HDA_COEF(0, 0x15, 0x4B8D),           // processing coefficient
        HDA_COEF(0, 0x0C, 0xCAC1),           // processing coefficient
        HDA_COEF(0, 0x2C, 0x568B),           // processing coefficient
        HDA_COEF(0, 0x6C, 0xDC38),           // processing coefficient
        HDA_COEF(0, 0x4E, 0xC5DE),           // processing coefficient
        HDA_COEF(0, 0x6A, 0xEBB3),           // processing coefficient
        HDA_COEF(0, 0x3F, 0x7459),           // processing coefficient
        HDA_COEF(0, 0x5A, 0x5DBF),           // processing coefficient
        HDA_COEF(0, 0x4E, 0x9F25),           // processing coefficient
        HDA_COEF(0, 0x68, 0x806D),           // processing coefficient
        HDA_COEF(0, 0x07, 0xA795),           // processing coefficient
        HDA_COEF(0, 0x69, 0x3B9F),           // processing coefficient
        HDA_COEF(0, 0x2D, 0x5F05),           // processing coefficient
        HDA_COEF(0, 0x6B, 0xC8EF),           // processing coefficient
        HDA_COEF(0, 0x44, 0xFB08),           // processing coefficient
        HDA_COEF(0, 0x69, 0xC193),           // processing coefficient
        HDA_COEF(0, 0x4B, 0x93C5),           // processing coefficient
        HDA_COEF(0, 0x65, 0x3F9B),           // processing coefficient
        HDA_COEF(0, 0x48, 0xD680),           // processing coefficient
        HDA_COEF(0, 0x2D, 0x94D3),           // processing coefficient
        HDA_COEF(0, 0x5A, 0x8676),           // processing coefficient
        HDA_COEF(0, 0x48, 0x410C),           // processing coefficient
        HDA_COEF(0, 0x0E, 0xF651),           // processing coefficient
        HDA_COEF(0, 0x6D, 0xC812),           // processing coefficient
        HDA_COEF(0, 0x6F, 0xB690),           // processing coefficient
        HDA_COEF(0, 0x6C, 0x0760),           // processing coefficient
        HDA_COEF(0, 0x46, 0x61F0),           // processing coefficient
        HDA_COEF(0, 0x1A, 0x1D4C),           // processing coefficient
        HDA_COEF(0, 0x4E, 0x5F0E),           // processing coefficient
        HDA_COEF(0, 0x28, 0xD9D4),           // processing coefficient
        HDA_COEF(0, 0x39, 0x5579),           // processing coefficient
        HDA_COEF(0, 0x54, 0x109F),           // processing coefficient
        HDA_COEF(0, 0x09, 0x272A),           // processing coefficient
        HDA_COEF(0, 0x2D, 0x9D0C),           // processing coefficient
        HDA_COEF(0, 0x22, 0x7BDF),           // processing coefficient
        HDA_COEF(0, 0x53, 0xBA90),           // processing coefficient
        HDA_COEF(0, 0x34, 0x9AEE),           // processing coefficient
        HDA_COEF(0, 0x0A, 0x3965),           // processing coefficient
        HDA_COEF(0, 0x0D, 0xFBF8),           // processing coefficient
        HDA_COEF(0, 0x65, 0x5599),           // processing coefficient
        HDA_COEF(0, 0x37, 0xAE0C),           // processing coefficient
        HDA_COEF(0, 0x0B, 0x7DCA),           // processing coefficient
        HDA_COEF(0, 0x61, 0x1655),           // processing coefficient
        HDA_COEF(0, 0x24, 0x6FE5),           // processing coefficient
        HDA_COEF(0, 0x1E, 0x3D98),           // processing coefficient
        HDA_COEF(0, 0x6E, 0xBA4E),           // processing coefficient
        HDA_COEF(0, 0x17, 0x6C1C),           // processing coefficient
        HDA_COEF(0, 0x4F, 0x8A42),           // processing coefficient
        HDA_COEF(0, 0x23, 0x3C6D),           // processing coefficient
        HDA_COEF(0, 0x3E, 0xF126),           // processing coefficient
        HDA_COEF(0, 0x61, 0x04D5),           // processing coefficient
        HDA_COEF(0, 0x4C, 0x54DB),           // processing coefficient
        HDA_COEF(0, 0x58, 0x495C),           // processing coefficient
        HDA_COEF(0, 0x61, 0x6B90),           // processing coefficient
        HDA_COEF(0, 0x49, 0x192C),           // processing coefficient
        HDA_COEF(0, 0x52, 0xE1BF),           // processing coefficient
        HDA_COEF(0, 0x6C, 0xA499),           // processing coefficient
        HDA_COEF(0, 0x60, 0x787D),           // processing coefficient
        HDA_COEF(0, 0x54, 0xB2F8),           // processing coefficient
        HDA_COEF(0, 0x2C, 0xB965),           // processing coefficient
        HDA_COEF(0, 0x01, 0x6165),           // processing coefficient
        HDA_COEF(0, 0x29, 0xC69A),           // processing coefficient
        HDA_COEF(0, 0x2B, 0x36A3),           // processing coefficient
        HDA_COEF(0, 0x1D, 0x7D2D),           // processing coefficient
        HDA_COEF(0, 0x21, 0x2BDC),           // processing coefficient
        HDA_COEF(0, 0x67, 0x8F5F),           // processing coefficient
        HDA_COEF(0, 0x08, 0x6DE4),           // processing coefficient
        HDA_COEF(0, 0x04, 0x10A2),           // processing coefficient
        HDA_COEF(0, 0x47, 0x2D09),           // processing coefficient
        HDA_COEF(0, 0x2C, 0x2EDE),           // processing coefficient
        HDA_COEF(0, 0x57, 0xA064),           // processing coefficient
        HDA_COEF(0, 0x61, 0xE295),           // processing coefficient
        HDA_COEF(0, 0x38, 0xF0E6),           // processing coefficient
        HDA_COEF(0, 0x53, 0xF42A),           // processing coefficient
        HDA_COEF(0, 0x16, 0xF33F),           // processing coefficient
        HDA_COEF(0, 0x00, 0x0D35),           // processing coefficient
        HDA_COEF(0, 0x50, 0x44A4),           // processing coefficient
        HDA_COEF(0, 0x26, 0xE669),           // processing coefficient
        HDA_COEF(0, 0x5D, 0x5A42),           // processing coefficient
        HDA_COEF(0, 0x17, 0x7EC6),           // processing coefficient
        HDA_COEF(0, 0x09, 0x0F45),           // processing coefficient
        HDA_COEF(0, 0x2E, 0x6BBD),           // processing coefficient
        HDA_COEF(0, 0x30, 0x1145),           // processing coefficient
        HDA_COEF(0, 0x5C, 0xD540),           // processing coefficient
        HDA_COEF(0, 0x0B, 0xE70A),           // processing coefficient
        HDA_COEF(0, 0x5E, 0xE642),           // processing coefficient
        HDA_COEF(0, 0x41, 0x2759),           // processing coefficient
        HDA_COEF(0, 0x64, 0xC246),           // processing coefficient
        HDA_COEF(0, 0x07, 0xB488),           // processing coefficient
        HDA_COEF(0, 0x4E, 0xEC89),           // processing coefficient
        HDA_COEF(0, 0x63, 0x3170),           // processing coefficient
        HDA_COEF(0, 0x5D, 0x5EE6),           // processing coefficient
        HDA_COEF(0, 0x59, 0x0662),           // processing coefficient
        HDA_COEF(0, 0x0D, 0x21B7),           // processing coefficient
    }};

// 10EC:0899, 780 verbs.
constinit HDA_VERB_TABLE<780> mVerbCodec0899Board66 = {
    {0x10EC, 0x0899, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x5A, 0xF55E),           // processing coefficient
        HDA_COEF(0, 0x02, 0xF3C3),           // processing coefficient
        HDA_COEF(0, 0x07, 0x84B6),           // processing coefficient
        HDA_COEF(0, 0x66, 0x20B3),           // processing coefficient
        HDA_COEF(0, 0x18, 0xFCFA),           // processing coefficient
        HDA_COEF(0, 0x2E, 0xDF9F),           // processing coefficient
        HDA_COEF(0, 0x39, 0x90D5),           // processing coefficient
        HDA_COEF(0, 0x58, 0x7212),           // processing coefficient
        HDA_COEF(0, 0x5F, 0xEFAE),           // processing coefficient
        HDA_COEF(0, 0x23, 0xF7CF),           // processing coefficient
        HDA_COEF(0, 0x52, 0x465C),           // processing coefficient
        HDA_COEF(0, 0x17, 0x8CB3),           // processing coefficient
        HDA_COEF(0, 0x2E, 0xFB41),           // processing coefficient
        HDA_COEF(0, 0x2C, 0x2626),           // processing coefficient
        HDA_COEF(0, 0x24, 0xB29A),           // processing coefficient
        HDA_COEF(0, 0x2A, 0x5B8C),           // processing coefficient
        HDA_COEF(0, 0x11, 0xDDEC),           // processing coefficient
        HDA_COEF(0, 0x0A, 0x1328),           // processing coefficient
        HDA_COEF(0, 0x0B, 0xA449),           // processing coefficient
        HDA_COEF(0, 0x0C, 0x5D11),           // processing coefficient
        HDA_COEF(0, 0x65, 0xBF36),           // processing coefficient
        HDA_COEF(0, 0x38, 0x9EFF),           // processing coefficient
        HDA_COEF(0, 0x4D, 0x80D2),           // processing coefficient
        HDA_COEF(0, 0x3F, 0xE4E8),           // processing coefficient
        HDA_COEF(0, 0x36, 0x7AC8),           // processing coefficient
        HDA_COEF(0, 0x13, 0x48CC),           // processing coefficient
        HDA_COEF(0, 0x3E, 0x685C),           // processing coefficient
        HDA_COEF(0, 0x13, 0x7D47),           // processing coefficient
        HDA_COEF(0, 0x18, 0xA48A),           // processing coefficient
        HDA_COEF(0, 0x48, 0x6D52),           // processing coefficient
        HDA_COEF(0, 0x10, 0xA1F8),           // processing coefficient
        HDA_COEF(0, 0x22, 0x4387),           // processing coefficient
        HDA_COEF(0, 0x4B, 0xB6F4),           // processing coefficient
        HDA_COEF(0, 0x46, 0xE7E9),           // processing coefficient
        HDA_COEF(0, 0x44, 0xC4F3),           // processing coefficient
        HDA_COEF(0, 0x1B, 0xD7A8),           // processing coefficient
        HDA_COEF(0, 0x1E, 0xBC47),           // processing coefficient
        HDA_COEF(0, 0x31, 0xC5EA),           // processing coefficient
        HDA_COEF(0, 0x6F, 0x4737),           // processing coefficient
        HDA_COEF(0, 0x14, 0x1192),           // processing coefficient
        HDA_COEF(0, 0x5D, 0xB17A),           // processing coefficient
        HDA_COEF(0, 0x44, 0x21C2),           // processing coefficient
        HDA_COEF(0, 0x5B, 0x302F),           // processing coefficient
        HDA_COEF(0, 0x62, 0xF51F),           // processing coefficient
        HDA_COEF(0, 0x3F, 0x70C6),           // processing coefficient
        HDA_COEF(0, 0x46, 0x0651),           // processing coefficient
        HDA_COEF(0, 0x1B, 0x3052),           // processing coefficient
        HDA_COEF(0, 0x5F, 0xD614),           // processing coefficient
        HDA_COEF(0, 0x0E, 0xBE99),           // processing coefficient
        HDA_COEF(0, 0x1C, 0x964E),           // processing coefficient
        HDA_COEF(0, 0x1B, 0x40C8),           // processing coefficient
        HDA_COEF(0, 0x51, 0x0B36),           // processing coefficient
        HDA_COEF(0, 0x08, 0x9D42),           // processing coefficient
        HDA_COEF(0, 0x55, 0x8E30),           // processing coefficient
        HDA_COEF(0, 0x0D, 0xA9A3),           // processing coefficient
        HDA_COEF(0, 0x68, 0xEC57),           // processing coefficient
        HDA_COEF(0, 0x00, 0xDBC8),           // processing coefficient
        HDA_COEF(0, 0x41, 0x6779),           // processing coefficient
        HDA_COEF(0, 0x0D, 0x9AAD),           // processing coefficient
        HDA_COEF(0, 0x22, 0x154F),           // processing coefficient
        HDA_COEF(0, 0x25, 0x00E9),           // processing coefficient
        HDA_COEF(0, 0x3E, 0x6D8D),           // processing coefficient
        HDA_COEF(0, 0x24, 0x55F4),           // processing coefficient
        HDA_COEF(0, 0x04, 0xA6D5),           // processing coefficient
        HDA_COEF(0, 0x00, 0x50DC),           // processing coefficient
        HDA_COEF(0, 0x54, 0xAC13),           // processing coefficient
        HDA_COEF(0, 0x5A, 0xA614),           // processing coefficient
        HDA_COEF(0, 0x0F, 0x1145),           // processing coefficient
        HDA_COEF(0, 0x69, 0x88E5),           // processing coefficient
        HDA_COEF(0, 0x44, 0x1170),           // processing coefficient
        HDA_COEF(0, 0x0F, 0x61F5),           // processing coefficient
        HDA_COEF(0, 0x68, 0xBF24),           // processing coefficient
        HDA_COEF(0, 0x4E, 0xD477),           // processing coefficient
        HDA_COEF(0, 0x62, 0x197A),           // processing coefficient
        HDA_COEF(0, 0x2C, 0xA3ED),           // processing coefficient
        HDA_COEF(0, 0x19, 0xEC78),           // processing coefficient
        HDA_COEF(0, 0x1E, 0xA1B0),           // processing coefficient
        HDA_COEF(0, 0x44, 0xB6E6),           // processing coefficient
        HDA_COEF(0, 0x31, 0x03EA),           // processing coefficient
        HDA_COEF(0, 0x35, 0xAA12),           // processing coefficient
        HDA_COEF(0, 0x33, 0x1D28),           // processing coefficient
        HDA_COEF(0, 0x6E, 0x9456),           // processing coefficient
        HDA_COEF(0, 0x13, 0xF3F8),           // processing coefficient
        HDA_COEF(0, 0x34, 0x82BE),           // processing coefficient
        HDA_COEF(0, 0x6B, 0x3A63),           // processing coefficient
        HDA_COEF(0, 0x64, 0x8E12),           // processing coefficient
        HDA_COEF(0, 0x61, 0x66D4),           // processing coefficient
        HDA_COEF(0, 0x2B, 0x87CD),           // processing coefficient
        HDA_COEF(0, 0x43, 0x1423),           // processing coefficient
        HDA_COEF(0, 0x26, 0x5256),           // processing coefficient
        HDA_COEF(0, 0x2E, 0x4ED7),           // processing coefficient
        HDA_COEF(0, 0x0A, 0xEA6E),           // processing coefficient
        HDA_COEF(0, 0x38, 0xE2E7),           // processing coefficient
        HDA_COEF(0, 0x48, 0x6182),           // processing coefficient
        HDA_COEF(0, 0x12, 0xE653),           // processing coefficient
        HDA_COEF(0, 0x0F, 0x0E2F),           // processing coefficient
        HDA_COEF(0, 0x50, 0x2C8A),           // processing coefficient
        HDA_COEF(0, 0x4B, 0xE551),           // processing coefficient
        HDA_COEF(0, 0x3B, 0x2D94),           // processing coefficient
        HDA_COEF(0, 0x0B, 0xB7B3),           // processing coefficient
        HDA_COEF(0, 0x33, 0x69C6),           // processing coefficient
        HDA_COEF(0, 0x67, 0x6E3C),           // processing coefficient
        HDA_COEF(0, 0x0F, 0x713A),           // processing coefficient
        HDA_COEF(0, 0x02, 0x82CD),           // processing coefficient
        HDA_COEF(0, 0x4E, 0xD5A5),           // processing coefficient
        HDA_COEF(0, 0x01, 0x1B82),           // processing coefficient
        HDA_COEF(0, 0x2B, 0x8F5E),           // processing coefficient
        HDA_COEF(0, 0x5C, 0xFDD4),           // processing coefficient
        HDA_COEF(0, 0x04, 0x1B50),           // processing coefficient
        HDA_COEF(0, 0x5D, 0x2314),           // processing coefficient
        HDA_COEF(0, 0x6F, 0x2DE4),           // processing coefficient
        HDA_COEF(0, 0x33, 0x88E7),           // processing coefficient
        HDA_COEF(0, 0x44, 0xB035),           // processing coefficient
        HDA_COEF(0, 0x3A, 0x5468),           // processing coefficient
        HDA_COEF(0, 0x3A, 0x968D),           // processing coefficient
        HDA_COEF(0, 0x62, 0x719A),           // processing coefficient
        HDA_COEF(0, 0x64, 0x6374),           // processing coefficient
        HDA_COEF(0, 0x41, 0x0349),           // processing coefficient
        HDA_COEF(0, 0x11, 0x5B6B),           // processing coefficient
        HDA_COEF(0, 0x48, 0xB620),           // processing coefficient
        HDA_COEF(0, 0x3C, 0x1B25),           // processing coefficient
        HDA_COEF(0, 0x04, 0x74FC),           // processing coefficient
        HDA_COEF(0, 0x0E, 0xA954),           // processing coefficient
        HDA_COEF(0, 0x23, 0x9E52),           // processing coefficient
        HDA_COEF(0, 0x33, 0x0BAA),           // processing coefficient
        HDA_COEF(0, 0x06, 0x0A2B),           // processing coefficient
        HDA_COEF(0, 0x0C, 0xFA6D),           // processing coefficient
        HDA_COEF(0, 0x4D, 0x09A7),           // processing coefficient
        HDA_COEF(0, 0x2A, 0xB093),           // processing coefficient
        HDA_COEF(0, 0x6E, 0xC6D0),           // processing coefficient
        HDA_COEF(0, 0x4A, 0x3280),           // processing coefficient
        HDA_COEF(0, 0x4E, 0x2AF7),           // processing coefficient
        HDA_COEF(0, 0x61, 0xFB58),           // processing coefficient
        HDA_COEF(0, 0x37, 0xE7B9),           // processing coefficient
        HDA_COEF(0, 0x55, 0x51BE),           // processing coefficient
        HDA_COEF(0, 0x3B, 0x48A5),           // processing coefficient
        HDA_COEF(0, 0x16, 0xD918),           // processing coefficient
        HDA_COEF(0, 0x40, 0xFACB),           // processing coefficient
        HDA_COEF(0, 0x2D, 0xB1F5),           // processing coefficient
        HDA_COEF(0, 0x64, 0xFBB6),           // processing coefficient
        HDA_COEF(0, 0x05, 0x3D80),           // processing coefficient
        HDA_COEF(0, 0x0D, 0x7CDB),           // processing coefficient
        HDA_COEF(0, 0x43, 0xFC60),           // processing coefficient
        HDA_COEF(0, 0x16, 0xD88E),           // processing coefficient
        HDA_COEF(0, 0x67, 0x7104),           // processing coefficient
        HDA_COEF(0, 0x27, 0x4AA5),           // processing coefficient
        HDA_COEF(0, 0x4C, 0x11C3),           // processing coefficient
        HDA_COEF(0, 0x6E, 0x2BEA),           // processing coefficient
        HDA_COEF(0, 0x41, 0xD2FA),           // processing coefficient
        HDA_COEF(0, 0x2C, 0xEB11),           // processing coefficient
        HDA_COEF(0, 0x19, 0x30AB),           // processing coefficient
        HDA_COEF(0, 0x2C, 0x6142),           // processing coefficient
        HDA_COEF(0, 0x1E, 0xCEA9),           // processing coefficient
        HDA_COEF(0, 0x01, 0xE992),           // processing coefficient
        HDA_COEF(0, 0x6D, 0x4C2B),           // processing coefficient
        HDA_COEF(0, 0x0A, 0xE5B3),           // processing coefficient
        HDA_COEF(0, 0x11, 0x7B2B),           // processing coefficient
        HDA_COEF(0, 0x47, 0xF835),           // processing coefficient
        HDA_COEF(0, 0x42, 0x9D5B),           // processing coefficient
        HDA_COEF(0, 0x1A, 0x0116),           // processing coefficient
        HDA_COEF(0, 0x4F, 0x1758),           // processing coefficient
        HDA_COEF(0, 0x4B, 0x3EBB),           // processing coefficient
        HDA_COEF(0, 0x57, 0x4D35),           // processing coefficient
        HDA_COEF(0, 0x6A, 0xE385),           // processing coefficient
        HDA_COEF(0, 0x2A, 0x224E),           // processing coefficient
        HDA_COEF(0, 0x04, 0x73FD),           // processing coefficient
        HDA_COEF(0, 0x1D, 0x58B0),           // processing coefficient
        HDA_COEF(0, 0x2A, 0x9C02),           // processing coefficient
        HDA_COEF(0, 0x53, 0x8B12),           // processing coefficient
        HDA_COEF(0, 0x49, 0x55FB),           // processing coefficient
        HDA_COEF(0, 0x66, 0x31C2),           // processing coefficient
        HDA_COEF(0, 0x1F, 0xEA39),           // processing coefficient
        HDA_COEF(0, 0x08, 0x7484),           // processing coefficient
        HDA_COEF(0, 0x41, 0xB70A),           // processing coefficient
        HDA_COEF(0, 0x1F, 0x67F8),           // processing coefficient
        HDA_COEF(0, 0x5B, 0x4F90),           // processing coefficient
        HDA_COEF(0, 0x33, 0xE6C0),           // processing coefficient
        HDA_COEF(0, 0x14, 0xA44E),           // processing coefficient
        HDA_COEF(0, 0x25, 0x8836),           // processing coefficient
        HDA_COEF(0, 0x40, 0x59A7),           // processing coefficient
        HDA_COEF(0, 0x2D, 0x280F),           // processing coefficient
        HDA_COEF(0, 0x30, 0x2076),           // processing coefficient
        HDA_COEF(0, 0x38, 0xE1C0),           // processing coefficient
        HDA_COEF(0, 0x64, 0x99B0),           // processing coefficient
        HDA_COEF(0, 0x04, 0x76E7),           // processing coefficient
        HDA_COEF(0, 0x6D, 0xB3C5),           // processing coefficient
        HDA_COEF(0, 0x08, 0x6B11),           // processing coefficient
        HDA_COEF(0, 0x30, 0x88CB),           // processing coefficient
        HDA_COEF(0, 0x3A, 0xDCDB),           // processing coefficient
        HDA_COEF(0, 0x66, 0x8B45),           // processing coefficient
        HDA_COEF(0, 0x65, 0x7638),           // processing coefficient
        HDA_COEF(0, 0x52, 0xFBBD),           // processing coefficient
        HDA_COEF(0, 0x59, 0xB426),           // processing coefficient
        HDA_COEF(0, 0x4C, 0xE272),           // processing coefficient
        HDA_COEF(0, 0x35, 0x8FCF),           // processing coefficient
        HDA_COEF(0, 0x19, 0x2C81),           // processing coefficient
        HDA_COEF(0, 0x66, 0x732F),           // processing coefficient
        HDA_COEF(0, 0x35, 0x235C),           // processing coefficient
        HDA_COEF(0, 0x42, 0x5158),           // processing coefficient
        HDA_COEF(0, 0x31, 0x70EB),           // processing coefficient
        HDA_COEF(0, 0x59, 0x06CC),           // processing coefficient
        HDA_COEF(0, 0x48, 0x7B30),           // processing coefficient
        HDA_COEF(0, 0x01, 0x03B5),           // processing coefficient
        HDA_COEF(0, 0x2F, 0x34F1),           // processing coefficient
        HDA_COEF(0, 0x3E, 0x61D6),           // processing coefficient
        HDA_COEF(0, 0x6B, 0xD1C9),           // processing coefficient
        HDA_COEF(0, 0x5D, 0x60B3),           // processing coefficient
        HDA_COEF(0, 0x3D, 0x21D6),           // processing coefficient
        HDA_COEF(0, 0x60, 0x1BFF),           // processing coefficient
        HDA_COEF(0, 0x21, 0xB881),           // processing coefficient
        HDA_COEF(0, 0x52, 0x7137),           // processing coefficient
        HDA_COEF(0, 0x14, 0x2101),           // processing coefficient
        HDA_COEF(0, 0x66, 0x7837),           // processing coefficient
        HDA_COEF(0, 0x29, 0x8CF1),           // processing coefficient
        HDA_COEF(0, 0x47, 0xA761),           // processing coefficient
        HDA_COEF(0, 0x35, 0xFFBE),           // processing coefficient
        HDA_COEF(0, 0x68, 0xCA8E),           // processing coefficient
        HDA_COEF(0, 0x58, 0x20BE),           // processing coefficient
        HDA_COEF(0, 0x5A, 0x1F9F),           // processing coefficient
        HDA_COEF(0, 0x65, 0xFE7C),           // processing coefficient
        HDA_COEF(0, 0x43, 0xA60E),           // processing coefficient
        HDA_COEF(0, 0x45, 0x7F6C),           // processing coefficient
        HDA_COEF(0, 0x0E, 0x1166),           // processing coefficient
        HDA_COEF(0, 0x49, 0x9BFF),           // processing coefficient
        HDA_COEF(0, 0x1F, 0xD284),           // processing coefficient
        HDA_COEF(0, 0x17, 0x2078),           // processing coefficient
        HDA_COEF(0, 0x56, 0x9863),           // processing coefficient
        HDA_COEF(0, 0x19, 0xFA7D),           // processing coefficient
        HDA_COEF(0, 0x4A, 0x72C5),           // processing coefficient
        HDA_COEF(0, 0x6C, 0xE304),           // processing coefficient
        HDA_COEF(0, 0x0B, 0xF5A3),           // processing coefficient
        HDA_COEF(0, 0x26, 0x12DB),           // processing coefficient
        HDA_COEF(0, 0x30, 0x1192),           // processing coefficient
        HDA_COEF(0, 0x2A, 0x8582),           // processing coefficient
        HDA_COEF(0, 0x06, 0x54BF),           // processing coefficient
        HDA_COEF(0, 0x10, 0xCAE5),           // processing coefficient
        HDA_COEF(0, 0x1C, 0x4231),           // processing coefficient
        HDA_COEF(0, 0x12, 0x540F),           // processing coefficient
        HDA_COEF(0, 0x5F, 0x0774),           // processing coefficient
        HDA_COEF(0, 0x0A, 0xF906),           // processing coefficient
        HDA_COEF(0, 0x5F, 0xDEEA),           // processing coefficient
        HDA_COEF(0, 0x5F, 0x7F3F),           // processing coefficient
        HDA_COEF(0, 0x41, 0xA72E),           // processing coefficient
        HDA_COEF(0, 0x35, 0x6F47),           // processing coefficient
        HDA_COEF(0, 0x1A, 0xE008),           // processing coefficient
        HDA_COEF(0, 0x35, 0xCDBB),           // processing coefficient
        HDA_COEF(0, 0x36, 0x4971),           // processing coefficient
        HDA_COEF(0, 0x49, 0x7D77),           // processing coefficient
        HDA_COEF(0, 0x3C, 0xE868),           // processing coefficient
        HDA_COEF(0, 0x68, 0x3508),           // processing coefficient
        HDA_COEF(0, 0x21, 0x4500),           // processing coefficient
        HDA_COEF(0, 0x65, 0xAB4F),           // processing coefficient
        HDA_COEF(0, 0x23, 0xE6D6),           // processing coefficient
        HDA_COEF(0, 0x53, 0xB5E6),           // processing coefficient
        HDA_COEF(0, 0x46, 0x27A2),           // processing coefficient
        HDA_COEF(0, 0x5A, 0x8CD4),           // processing coefficient
        HDA_COEF(0, 0x11, 0x8208),           // processing coefficient
        HDA_COEF(0, 0x3E, 0x38D4),           // processing coefficient
        HDA_COEF(0, 0x35, 0x2C82),           // processing coefficient
        HDA_COEF(0, 0x31, 0x9BAA),           // processing coefficient
        HDA_COEF(0, 0x0A, 0x3D8B),           // processing coefficient
        HDA_COEF(0, 0x1D, 0x0858),           // processing coefficient
        HDA_COEF(0, 0x3C, 0x2A8F),           // processing coefficient
        HDA_COEF(0, 0x1A, 0x4FE5),           // processing coefficient
        HDA_COEF(0, 0x35, 0x0336),           // processing coefficient
        HDA_COEF(0, 0x35, 0xC1B6),           // processing coefficient
        HDA_COEF(0, 0x5B, 0x6BBD),           // processing coefficient
        HDA_COEF(0, 0x00, 0xF40C),           // processing coefficient
        HDA_COEF(0, 0x4A, 0xD752),           // processing coefficient
        HDA_COEF(0, 0x36, 0x6BD8),           // processing coefficient
        HDA_COEF(0, 0x08, 0x7F29),           // processing coefficient
        HDA_COEF(0, 0x52, 0xEFAF),           // processing coefficient
        HDA_COEF(0, 0x60, 0x8349),           // processing coefficient
        HDA_COEF(0, 0x4B, 0xE9EC),           // processing coefficient
        HDA_COEF(0, 0x24, 0xD0CA),           // processing coefficient
        HDA_COEF(0, 0x0A, 0x2C88),           // processing coefficient
        HDA_COEF(0, 0x04, 0xBE84),           // processing coefficient
        HDA_COEF(0, 0x08, 0x4995),           // processing coefficient
        HDA_COEF(0, 0x07, 0x52F0),           // processing coefficient
        HDA_COEF(0, 0x56, 0x0CF3),           // processing coefficient
        HDA_COEF(0, 0x12, 0xCA93),           // processing coefficient
        HDA_COEF(0, 0x4A, 0x19CC),           // processing coefficient
        HDA_COEF(0, 0x40, 0x37BC),           // processing coefficient
        HDA_COEF(0, 0x57, 0xB86A),           // processing coefficient
        HDA_COEF(0, 0x56, 0x6DFE),           // processing coefficient
        HDA_COEF(0, 0x28, 0x896C),           // processing coefficient
        HDA_COEF(0, 0x29, 0xB0C5),           // processing coefficient
        HDA_COEF(0, 0x38, 0x9A75),           // processing coefficient
        HDA_COEF(0, 0x55, 0xC963),           // processing coefficient
        HDA_COEF(0, 0x19, 0x6336),           // processing coefficient
        HDA_COEF(0, 0x54, 0xB1CA),           // processing coefficient
        HDA_COEF(0, 0x1B, 0x78BB),           // processing coefficient
        HDA_COEF(0, 0x19, 0x38FB),           // processing coefficient
        HDA_COEF(0, 0x63, 0xE4AA),           // processing coefficient
        HDA_COEF(0, 0x00, 0xA412),           // processing coefficient
        HDA_COEF(0, 0x68, 0x7D23),           // processing coefficient
        HDA_COEF(0, 0x05, 0x254F),           // processing coefficient
        HDA_COEF(0, 0x38, 0xC26F),           // processing coefficient
        HDA_COEF(0, 0x4F, 0x6861),           // processing coefficient
        HDA_COEF(0, 0x54, 0xD8A1),           // processing coefficient
        HDA_COEF(0, 0x3C, 0x2F0B),           // processing coefficient
        HDA_COEF(0, 0x54, 0x0720),           // processing coefficient
        HDA_COEF(0, 0x31, 0xFA7B),           // processing coefficient
        HDA_COEF(0, 0x66, 0xB65B),           // processing coefficient
        HDA_COEF(0, 0x25, 0x3052),           // processing coefficient
        HDA_COEF(0, 0x25, 0x469C),           // processing coefficient
        HDA_COEF(0, 0x10, 0x3DAD),           // processing coefficient
        HDA_COEF(0, 0x04, 0xBCC3),           // processing coefficient
        HDA_COEF(0, 0x6E, 0xA9E1),           // processing coefficient
        HDA_COEF(0, 0x4B, 0x73F9),           // processing coefficient
        HDA_COEF(0, 0x08, 0x6F76),           // processing coefficient
        HDA_COEF(0, 0x4F, 0xD996),           // processing coefficient
        HDA_COEF(0, 0x4E, 0xA2D8),           // processing coefficient
        HDA_COEF(0, 0x60, 0xE5F6),           // processing coefficient
        HDA_COEF(0, 0x1E, 0xFD56),           // processing coefficient
        HDA_COEF(0, 0x3E, 0x5016),           // processing coefficient
        HDA_COEF(0, 0x59, 0x371D),           // processing coefficient
        HDA_COEF(0, 0x23, 0xAF62),           // processing coefficient
        HDA_COEF(0, 0x66, 0xF34D),           // processing coefficient
        HDA_COEF(0, 0x5A, 0xECD8),           // processing coefficient
        HDA_COEF(0, 0x5A, 0x4DAA),           // processing coefficient
        HDA_COEF(0, 0x17, 0xF4A7),           // processing coefficient
        HDA_COEF(0, 0x60, 0x637D),           // processing coefficient
        HDA_COEF(0, 0x38, 0xF83D),           // processing coefficient
        HDA_COEF(0, 0x58, 0x3283),           // processing coefficient
        HDA_COEF(0, 0x30, 0x13BB),           // processing coefficient
        HDA_COEF(0, 0x0E, 0x1B29),           // processing coefficient
        HDA_COEF(0, 0x2D, 0x7953),           // processing coefficient
        HDA_COEF(0, 0x15, 0xC8A9),           // processing coefficient
        HDA_COEF(0, 0x6D, 0x0BD6),           // processing coefficient
        HDA_COEF(0, 0x62, 0xC401),           // processing coefficient
        HDA_COEF(0, 0x08, 0x7310),           // processing coefficient
        HDA_COEF(0, 0x5B, 0x246B),           // processing coefficient
        HDA_COEF(0, 0x4E, 0xFB7E),           // processing coefficient
        HDA_COEF(0, 0x1C, 0x9075),           // processing coefficient
        HDA_COEF(0, 0x0C, 0x4F8A),           // processing coefficient
        HDA_COEF(0, 0x47, 0x33ED),           // processing coefficient
        HDA_COEF(0, 0x4C, 0x9C5F),           // processing coefficient
        HDA_COEF(0, 0x0F, 0x5882),           // processing coefficient
        HDA_COEF(0, 0x62, 0xBFE0),           // processing coefficient
        HDA_COEF(0, 0x4C, 0x9BEA),           // processing coefficient
        HDA_COEF(0, 0x50, 0x200B),           // processing coefficient
        HDA_COEF(0, 0x2A, 0x9271),           // processing coefficient
        HDA_COEF(0, 0x38, 0x4553),           // processing coefficient
        HDA_COEF(0, 0x55, 0x33A5),           // processing coefficient
        HDA_COEF(0, 0x3D, 0x42F3),           // processing coefficient
        HDA_COEF(0, 0x53, 0xD7EE),           // processing coefficient
        HDA_COEF(0, 0x0B, 0x2D75),           // processing coefficient
        HDA_COEF(0, 0x4D, 0x625A),           // processing coefficient
        HDA_COEF(0, 0x3A, 0x98B0),           // processing coefficient
        HDA_COEF(0, 0x06, 0x0627),           // processing coefficient
        HDA_COEF(0, 0x1C, 0xA763),           // processing coefficient
        HDA_COEF(0, 0x5B, 0xAA7C),           // processing coefficient
        HDA_COEF(0, 0x4F, 0x49F7),           // processing coefficient
        HDA_COEF(0, 0x2E, 0x9A57),           // processing coefficient
        HDA_COEF(0, 0x38, 0x5B9A),           // processing coefficient
        HDA_COEF(0, 0x68, 0x7786),           // processing coefficient
        HDA_COEF(0, 0x3A, 0x70BC),           // processing coefficient
        HDA_COEF(0, 0x23, 0x5D9B),           // processing coefficient
        HDA_COEF(0, 0x56, 0x77B5),           // processing coefficient
        HDA_COEF(0, 0x52, 0xF45B),           // processing coefficient
        HDA_COEF(0, 0x0A, 0x8BEC),           // processing coefficient
        HDA_COEF(0, 0x13, 0xB87F),           // processing coefficient
        HDA_COEF(0, 0x43, 0xB963),           // processing coefficient
        HDA_COEF(0, 0x57, 0x33C1),           // processing coefficient
        HDA_COEF(0, 0x42, 0x5B58),           // processing coefficient
        HDA_COEF(0, 0x18, 0x8AD2),           // processing coefficient
        HDA_COEF(0, 0x51, 0x4CC1),           // processing coefficient
    }};

// 10EC:0274, 60 verbs.
constinit HDA_VERB_TABLE<60> mVerbCodec0274Board97 = {
    {0x10EC, 0x0274, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x1F, 0xD9BE),           // processing coefficient
        HDA_COEF(0, 0x3D, 0x9E33),           // processing coefficient
        HDA_COEF(0, 0x11, 0xD95F),           // processing coefficient
        HDA_COEF(0, 0x45, 0x3F73),           // processing coefficient
        HDA_COEF(0, 0x20, 0x975A),           // processing coefficient
        HDA_COEF(0, 0x4C, 0x11CA),           // processing coefficient
        HDA_COEF(0, 0x5A, 0x8F89),           // processing coefficient
        HDA_COEF(0, 0x6C, 0xA07D),           // processing coefficient
    }};

// 8086:2809, 14 verbs.
constinit HDA_VERB_TABLE<14> mVerbDisplayAudio2809 = {
    {0x8086, 0x2809, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(2, 0x05, 0x18560010), // display port 1
        HDA_PIN_CONFIG(2, 0x06, 0x18560020), // display port 2
        HDA_PIN_CONFIG(2, 0x07, 0x18560030), // display port 3
        HDA_VERB(2, 0x01, 0x705, 0x00),      // function group to D0
        HDA_VERB(2, 0x02, 0x705, 0x00),      // converter to D0
    }};

// 8086:280B, 14 verbs.
constinit HDA_VERB_TABLE<14> mVerbDisplayAudio280B = {
    {0x8086, 0x280B, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(2, 0x05, 0x18560010), // display port 1
        HDA_PIN_CONFIG(2, 0x06, 0x18560020), // display port 2
        HDA_PIN_CONFIG(2, 0x07, 0x18560030), // display port 3
        HDA_VERB(2, 0x01, 0x705, 0x00),      // function group to D0
        HDA_VERB(2, 0x02, 0x705, 0x00),      // converter to D0
    }};

// 10EC:0286, 62 verbs.
constinit HDA_VERB_TABLE<62> mVerbFixedCodec0286 = {
    {0x10EC, 0x0286, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x31, 0x7EDA),           // processing coefficient
        HDA_COEF(0, 0x34, 0xF6D0),           // processing coefficient
        HDA_COEF(0, 0x5B, 0x8C18),           // processing coefficient
        HDA_COEF(0, 0x51, 0x2665),           // processing coefficient
        HDA_COEF(0, 0x45, 0xD55F),           // processing coefficient
        HDA_COEF(0, 0x40, 0xA1D1),           // processing coefficient
        HDA_COEF(0, 0x5F, 0x1484),           // processing coefficient
        HDA_COEF(0, 0x0E, 0x2967),           // processing coefficient
        HDA_COEF(0, 0x13, 0xE254),           // processing coefficient
    }};

// 10EC:0298, 68 verbs.
constinit HDA_VERB_TABLE<68> mVerbFixedCodec0298 = {
    {0x10EC, 0x0298, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x69, 0x6CEF),           // processing coefficient
        HDA_COEF(0, 0x28, 0xFCE3),           // processing coefficient
        HDA_COEF(0, 0x18, 0xCB90),           // processing coefficient
        HDA_COEF(0, 0x35, 0x56D9),           // processing coefficient
        HDA_COEF(0, 0x50, 0x6321),           // processing coefficient
        HDA_COEF(0, 0x59, 0xD7E1),           // processing coefficient
        HDA_COEF(0, 0x47, 0x759B),           // processing coefficient
        HDA_COEF(0, 0x17, 0xED0E),           // processing coefficient
        HDA_COEF(0, 0x35, 0xC45E),           // processing coefficient
        HDA_COEF(0, 0x5B, 0x8E34),           // processing coefficient
        HDA_COEF(0, 0x30, 0x710B),           // processing coefficient
        HDA_COEF(0, 0x67, 0xB352),           // processing coefficient
    }};

// 10EC:0274, 68 verbs.
constinit HDA_VERB_TABLE<68> mVerbFixedCodec0274 = {
    {0x10EC, 0x0274, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x3D, 0x9903),           // processing coefficient
        HDA_COEF(0, 0x59, 0xEE10),           // processing coefficient
        HDA_COEF(0, 0x35, 0x533D),           // processing coefficient
        HDA_COEF(0, 0x2E, 0x711C),           // processing coefficient
        HDA_COEF(0, 0x43, 0xE8DA),           // processing coefficient
        HDA_COEF(0, 0x03, 0xC7BE),           // processing coefficient
        HDA_COEF(0, 0x4C, 0x78F0),           // processing coefficient
        HDA_COEF(0, 0x5D, 0xE97E),           // processing coefficient
        HDA_COEF(0, 0x3B, 0x8680),           // processing coefficient
        HDA_COEF(0, 0x2C, 0x63F1),           // processing coefficient
        HDA_COEF(0, 0x1D, 0x55AC),           // processing coefficient
        HDA_COEF(0, 0x5F, 0xE790),           // processing coefficient
    }};

// 10EC:0298, 152 verbs.
constinit HDA_VERB_TABLE<152> mVerbCodec0298FamilyB = {
    {0x10EC, 0x0298, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x03, 0x8C9E),           // processing coefficient
        HDA_COEF(0, 0x02, 0xF4EE),           // processing coefficient
        HDA_COEF(0, 0x46, 0xB219),           // processing coefficient
        HDA_COEF(0, 0x1E, 0xDF78),           // processing coefficient
        HDA_COEF(0, 0x03, 0x22C9),           // processing coefficient
        HDA_COEF(0, 0x26, 0x40A4),           // processing coefficient
        HDA_COEF(0, 0x4C, 0x9896),           // processing coefficient
        HDA_COEF(0, 0x3F, 0x901D),           // processing coefficient
        HDA_COEF(0, 0x26, 0xDDBD),           // processing coefficient
        HDA_COEF(0, 0x2B, 0xCA1B),           // processing coefficient
        HDA_COEF(0, 0x18, 0xEF55),           // processing coefficient
        HDA_COEF(0, 0x31, 0x9FF8),           // processing coefficient
        HDA_COEF(0, 0x5D, 0x139B),           // processing coefficient
        HDA_COEF(0, 0x42, 0xB46B),           // processing coefficient
        HDA_COEF(0, 0x16, 0x7087),           // processing coefficient
        HDA_COEF(0, 0x4D, 0x8914),           // processing coefficient
        HDA_COEF(0, 0x52, 0xFCE6),           // processing coefficient
        HDA_COEF(0, 0x57, 0xECE9),           // processing coefficient
        HDA_COEF(0, 0x15, 0x8D88),           // processing coefficient
        HDA_COEF(0, 0x34, 0x8E30),           // processing coefficient
        HDA_COEF(0, 0x57, 0x6247),           // processing coefficient
        HDA_COEF(0, 0x18, 0x0836),           // processing coefficient
        HDA_COEF(0, 0x04, 0xE401),           // processing coefficient
        HDA_COEF(0, 0x16, 0x1183),           // processing coefficient
        HDA_COEF(0, 0x5A, 0x9B1C),           // processing coefficient
        HDA_COEF(0, 0x43, 0x427B),           // processing coefficient
        HDA_COEF(0, 0x13, 0x0EB8),           // processing coefficient
        HDA_COEF(0, 0x6B, 0x55E3),           // processing coefficient
        HDA_COEF(0, 0x60, 0xF181),           // processing coefficient
        HDA_COEF(0, 0x65, 0x2AC8),           // processing coefficient
        HDA_COEF(0, 0x42, 0x30A3),           // processing coefficient
        HDA_COEF(0, 0x42, 0x3976),           // processing coefficient
        HDA_COEF(0, 0x1B, 0xA792),           // processing coefficient
        HDA_COEF(0, 0x45, 0x9D8C),           // processing coefficient
        HDA_COEF(0, 0x11, 0x1A0F),           // processing coefficient
        HDA_COEF(0, 0x58, 0xEF19),           // processing coefficient
        HDA_COEF(0, 0x0D, 0x7910),           // processing coefficient
        HDA_COEF(0, 0x4F, 0x78A1),           // processing coefficient
        HDA_COEF(0, 0x3C, 0x66CC),           // processing coefficient
        HDA_COEF(0, 0x0D, 0x4F1F),           // processing coefficient
        HDA_COEF(0, 0x65, 0x8E39),           // processing coefficient
        HDA_COEF(0, 0x4D, 0x9E85),           // processing coefficient
        HDA_COEF(0, 0x2E, 0x7A10),           // processing coefficient
        HDA_COEF(0, 0x64, 0x21AB),           // processing coefficient
        HDA_COEF(0, 0x51, 0x46D4),           // processing coefficient
        HDA_COEF(0, 0x16, 0x7AB9),           // processing coefficient
        HDA_COEF(0, 0x3E, 0x508A),           // processing coefficient
        HDA_COEF(0, 0x52, 0x6822),           // processing coefficient
        HDA_COEF(0, 0x27, 0x9132),           // processing coefficient
        HDA_COEF(0, 0x2E, 0x7FE4),           // processing coefficient
        HDA_COEF(0, 0x5A, 0x07E5),           // processing coefficient
        HDA_COEF(0, 0x03, 0xD1C6),           // processing coefficient
        HDA_COEF(0, 0x1A, 0xD6CB),           // processing coefficient
        HDA_COEF(0, 0x34, 0x5DFB),           // processing coefficient
    }};

// 10EC:0286, 68 verbs.
constinit HDA_VERB_TABLE<68> mVerbCodec0286FamilyB7 = {
    {0x10EC, 0x0286, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x1E, 0x321E),           // processing coefficient
        HDA_COEF(0, 0x2B, 0x7CA8),           // processing coefficient
        HDA_COEF(0, 0x50, 0x186F),           // processing coefficient
        HDA_COEF(0, 0x13, 0x969C),           // processing coefficient
        HDA_COEF(0, 0x4A, 0x2096),           // processing coefficient
        HDA_COEF(0, 0x44, 0xBEAB),           // processing coefficient
        HDA_COEF(0, 0x2B, 0x366D),           // processing coefficient
        HDA_COEF(0, 0x6A, 0x2FDA),           // processing coefficient
        HDA_COEF(0, 0x65, 0xECC8),           // processing coefficient
        HDA_COEF(0, 0x32, 0x3890),           // processing coefficient
        HDA_COEF(0, 0x4C, 0x9A55),           // processing coefficient
        HDA_COEF(0, 0x2F, 0xDEDE),           // processing coefficient
    }};

// 10EC:0888, 64 verbs.
constinit HDA_VERB_TABLE<64> mVerbCodec0888FamilyC = {
    {0x10EC, 0x0888, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x24, 0x64D4),           // processing coefficient
        HDA_COEF(0, 0x63, 0x3A0C),           // processing coefficient
        HDA_COEF(0, 0x44, 0x3977),           // processing coefficient
        HDA_COEF(0, 0x2A, 0x9584),           // processing coefficient
        HDA_COEF(0, 0x56, 0x9182),           // processing coefficient
        HDA_COEF(0, 0x57, 0xADC8),           // processing coefficient
        HDA_COEF(0, 0x3D, 0x1F9E),           // processing coefficient
        HDA_COEF(0, 0x46, 0x497F),           // processing coefficient
        HDA_COEF(0, 0x13, 0x1562),           // processing coefficient
        HDA_COEF(0, 0x24, 0x587D),           // processing coefficient
    }};

// 10EC:0888, 64 verbs.
constinit HDA_VERB_TABLE<64> mVerbCodec0888FamilyD = {
    {0x10EC, 0x0888, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x69, 0x98A6),           // processing coefficient
        HDA_COEF(0, 0x01, 0x3DA9),           // processing coefficient
        HDA_COEF(0, 0x5E, 0x43AD),           // processing coefficient
        HDA_COEF(0, 0x3D, 0xF7B9),           // processing coefficient
        HDA_COEF(0, 0x1F, 0x8C57),           // processing coefficient
        HDA_COEF(0, 0x34, 0xD8EC),           // processing coefficient
        HDA_COEF(0, 0x6E, 0x2579),           // processing coefficient
        HDA_COEF(0, 0x39, 0x20B6),           // processing coefficient
        HDA_COEF(0, 0x28, 0xA4CF),           // processing coefficient
        HDA_COEF(0, 0x3F, 0x1D37),           // processing coefficient
    }};

// 10EC:0286, 62 verbs.
constinit HDA_VERB_TABLE<62> mVerbCodec0286Override5 = {
    {0x10EC, 0x0286, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x1E, 0x5CE1),           // processing coefficient
        HDA_COEF(0, 0x15, 0x6B69),           // processing coefficient
        HDA_COEF(0, 0x33, 0x513B),           // processing coefficient
        HDA_COEF(0, 0x47, 0xD035),           // processing coefficient
        HDA_COEF(0, 0x59, 0x3C14),           // processing coefficient
        HDA_COEF(0, 0x5B, 0xA97D),           // processing coefficient
        HDA_COEF(0, 0x2C, 0xE9E1),           // processing coefficient
        HDA_COEF(0, 0x67, 0x1050),           // processing coefficient
        HDA_COEF(0, 0x10, 0xBFD9),           // processing coefficient
    }};

// 10EC:0298, 68 verbs.
constinit HDA_VERB_TABLE<68> mVerbCodec0298Override5 = {
    {0x10EC, 0x0298, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x5B, 0x5D75),           // processing coefficient
        HDA_COEF(0, 0x27, 0x32B2),           // processing coefficient
        HDA_COEF(0, 0x59, 0xB97B),           // processing coefficient
        HDA_COEF(0, 0x25, 0x0935),           // processing coefficient
        HDA_COEF(0, 0x26, 0xA9F7),           // processing coefficient
        HDA_COEF(0, 0x03, 0xFCFB),           // processing coefficient
        HDA_COEF(0, 0x41, 0xAF1E),           // processing coefficient
        HDA_COEF(0, 0x48, 0x4ACC),           // processing coefficient
        HDA_COEF(0, 0x68, 0x02EB),           // processing coefficient
        HDA_COEF(0, 0x1A, 0x439E),           // processing coefficient
        HDA_COEF(0, 0x67, 0xC11B),           // processing coefficient
        HDA_COEF(0, 0x24, 0x20FE),           // processing coefficient
    }};

// 10EC:0274, 60 verbs.
constinit HDA_VERB_TABLE<60> mVerbCodec0274Override12 = {
    {0x10EC, 0x0274, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x24, 0x5C11),           // processing coefficient
        HDA_COEF(0, 0x5E, 0xDD8B),           // processing coefficient
        HDA_COEF(0, 0x0D, 0x2899),           // processing coefficient
        HDA_COEF(0, 0x36, 0x7C94),           // processing coefficient
        HDA_COEF(0, 0x16, 0x8197),           // processing coefficient
        HDA_COEF(0, 0x67, 0x8E92),           // processing coefficient
        HDA_COEF(0, 0x1A, 0xF136),           // processing coefficient
        HDA_COEF(0, 0x4A, 0x09E7),           // processing coefficient
    }};

// 10EC:0286, 62 verbs.
constinit HDA_VERB_TABLE<62> mVerbCodec0286Override12 = {
    {0x10EC, 0x0286, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x41, 0x7EEB),           // processing coefficient
        HDA_COEF(0, 0x18, 0xECC7),           // processing coefficient
        HDA_COEF(0, 0x0B, 0xA15A),           // processing coefficient
        HDA_COEF(0, 0x65, 0x6D81),           // processing coefficient
        HDA_COEF(0, 0x1C, 0x8099),           // processing coefficient
        HDA_COEF(0, 0x5C, 0xA46A),           // processing coefficient
        HDA_COEF(0, 0x2F, 0x526E),           // processing coefficient
        HDA_COEF(0, 0x0D, 0xA232),           // processing coefficient
        HDA_COEF(0, 0x26, 0x41C4),           // processing coefficient
    }};

// 10EC:0888, 64 verbs.
constinit HDA_VERB_TABLE<64> mVerbCodec0888Override72 = {
    {0x10EC, 0x0888, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x0B, 0x6FB1),           // processing coefficient
        HDA_COEF(0, 0x4A, 0xCBA6),           // processing coefficient
        HDA_COEF(0, 0x50, 0x5A57),           // processing coefficient
        HDA_COEF(0, 0x4E, 0x5AC6),           // processing coefficient
        HDA_COEF(0, 0x2A, 0x9244),           // processing coefficient
        HDA_COEF(0, 0x17, 0xD822),           // processing coefficient
        HDA_COEF(0, 0x07, 0xDD22),           // processing coefficient
        HDA_COEF(0, 0x67, 0x42C9),           // processing coefficient
        HDA_COEF(0, 0x03, 0xF0F8),           // processing coefficient
        HDA_COEF(0, 0x36, 0xADC7),           // processing coefficient
    }};

// 10EC:0899, 60 verbs.
constinit HDA_VERB_TABLE<60> mVerbCodec0899Override72 = {
    {0x10EC, 0x0899, 0xFF, 0xFF, 0},
    {
        HDA_PIN_CONFIG(0, 0x12, 0x90A60130), // internal microphone
        HDA_PIN_CONFIG(0, 0x13, 0x40000000), // not connected
        HDA_PIN_CONFIG(0, 0x14, 0x90170110), // internal speaker
        HDA_PIN_CONFIG(0, 0x17, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x18, 0x03A11040), // headset microphone jack
        HDA_PIN_CONFIG(0, 0x19, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1A, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1B, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x1D, 0x4066A22D), // beep and board id
        HDA_PIN_CONFIG(0, 0x1E, 0x411111F0), // unused
        HDA_PIN_CONFIG(0, 0x21, 0x03211020), // headphone jack
        HDA_COEF(0, 0x41, 0x6D16),           // processing coefficient
        HDA_COEF(0, 0x4C, 0x9AC6),           // processing coefficient
        HDA_COEF(0, 0x09, 0xBBAC),           // processing coefficient
        HDA_COEF(0, 0x61, 0x70BE),           // processing coefficient
        HDA_COEF(0, 0x3A, 0x520F),           // processing coefficient
        HDA_COEF(0, 0x0D, 0x9B55),           // processing coefficient
        HDA_COEF(0, 0x39, 0x7BBD),           // processing coefficient
        HDA_COEF(0, 0x47, 0xCBAC),           // processing coefficient
    }};
