// Sizes in bytes of the factory-data variables and of "QX_TAGS".  Plain defines only, so that the
// form sources can include this file for their varstore sizes (Platform/FactoryData.h has the
// layouts and checks them against these numbers).

// "QX_MUD": serial, SKU, family, board CT number, product name and the system UUID.
#define QX_MUD_RECORD_SIZE 390
// "FactoryConfig": the feature-byte text, 250 characters.
#define FACTORY_CONFIG_SIZE 500
// "BuildId": the build-id text, 56 characters.
#define BUILD_ID_SIZE 112
// "E83D2AA9": the SMBIOS UUID override, 16 raw bytes.
#define UUID_OVERRIDE_SIZE 16
// "QX_TAGS": asset tracking number and ownership tag, 81 characters each.
#define QX_TAGS_RECORD_SIZE 324
