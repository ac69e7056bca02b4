// Board data of the generic configuration.
//
// One line per pad: the helper names the pad's function (Gpo output, Gpi input, GpiInv inverted
// input, Nf native function, Unused), then its level or routes and trigger, its reset
// configuration and termination; the comment names the board signal.
#include "BoardTables.h"

using namespace GpioCfg;
using namespace PadGroups;

// 145 pads (series 2).
constinit const GPIO_TABLE_ENTRY mGpioBoard8[145] = {
    Gpi(S2(A, 1), Route::None, Trig::Level, Rst::PwrOk, Term::Pu20k),      // CODEC_INT_N
    Nf(S2(A, 2), Mode::Native1, Rst::PltRst, Term::Native),                // LPC_2 (native1)
    Gpo(S2(A, 3), Out::Low, Rst::Deep),                                    // SSD_PWR_EN
    GpiInv(S2(A, 4), Route::Smi, Trig::Edge, Rst::Deep, Term::None),       // FPS_INT_N
    Nf(S2(A, 5), Mode::Native1, Rst::Deep, Term::Native),                  // LPC_5 (native1)
    Nf(S2(A, 6), Mode::Native1, Rst::PltRst, Term::None),                  // LPC_6 (native1)
    Gpi(S2(A, 8), Route::Apic, Trig::Level, Rst::PwrOk, Term::None),       // SENSOR_HUB_INT_N
    Nf(S2(A, 9), Mode::Native3, Rst::PwrOk, Term::None),                   // LPC_9 (native3)
    Gpo(S2(A, 10), Out::Low, Rst::PwrOk),                                  // BT_RADIO_DIS_N
    Nf(S2(A, 11), Mode::Native1, Rst::PltRst, Term::None),                 // LPC_11 (native1)
    Gpi(S2(A, 12), Route::Smi, Trig::Edge, Rst::Deep, Term::None),         // ACC_INT
    Nf(S2(A, 13), Mode::Native1, Rst::PwrOk, Term::Native),                // LPC_13 (native1)
    Nf(S2(A, 14), Mode::Native2, Rst::PwrOk, Term::Native),                // LPC_14 (native2)
    GpiInv(S2(A, 15), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),     // KB_DET_N
    Gpo(S2(A, 17), Out::High, Rst::PwrOk),                                 // EC_WAKE_N
    Unused(S2(A, 18), Rst::PltRst, Term::Pd20k),                           // not connected
    Nf(S2(A, 19), Mode::Native1, Rst::PltRst, Term::None),                 // LPC_19 (native1)
    Nf(S2(A, 20), Mode::Native1, Rst::PwrOk, Term::None),                  // LPC_20 (native1)
    Gpo(S2(A, 21), Out::High, Rst::Deep),                                  // CRD_RST_N
    Unused(S2(A, 22), Rst::Deep, Term::Pd20k),                             // not connected
    Gpo(S2(A, 23), Out::Low, Rst::PwrOk),                                  // AUDIO_AMP_EN
    Gpo(S2(B, 1), Out::Low, Rst::Deep),                                    // LCD_VDD_EN
    Nf(S2(B, 3), Mode::Native2, Rst::PwrOk, Term::Pu20k),                  // SPI1_3 (native2)
    Nf(S2(B, 4), Mode::Native2, Rst::PwrOk, Term::None),                   // SPI1_4 (native2)
    Gpi(S2(B, 5), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k),     // AC_PRESENT
    Gpi(S2(B, 7), Route::Apic, Trig::Level, Rst::PltRst, Term::None),      // NFC_INT_N
    Nf(S2(B, 8), Mode::Native1, Rst::PwrOk, Term::Pu20k),                  // SPI1_8 (native1)
    Nf(S2(B, 9), Mode::Native2, Rst::Deep, Term::Native),                  // SPI1_9 (native2)
    Nf(S2(B, 10), Mode::Native2, Rst::PwrOk, Term::Pu20k),                 // SPI1_10 (native2)
    Unused(S2(B, 11), Rst::PltRst, Term::Pd20k),                           // not connected
    Nf(S2(B, 12), Mode::Native1, Rst::PltRst, Term::Native),               // SPI1_12 (native1)
    Nf(S2(B, 13), Mode::Native3, Rst::PwrOk, Term::Pu20k),                 // SPI1_13 (native3)
    Gpi(S2(B, 14), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),        // DGPU_PWROK
    Unused(S2(B, 15), Rst::PwrOk, Term::None),                             // not connected
    Gpo(S2(B, 16), Out::Low, Rst::Deep),                                   // KB_BKLT_EN
    Unused(S2(B, 17), Rst::PltRst, Term::None),                            // not connected
    Gpo(S2(B, 18), Out::High, Rst::Deep),                                  // TPM_RST_N
    Gpi(S2(B, 19), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),        // SIM_DET_N
    Nf(S2(B, 20), Mode::Native1, Rst::PwrOk, Term::Pu20k),                 // SPI1_20 (native1)
    Nf(S2(B, 21), Mode::Native3, Rst::PltRst, Term::Pu20k),                // SPI1_21 (native3)
    Nf(S2(B, 22), Mode::Native1, Rst::PwrOk, Term::Pu20k),                 // SPI1_22 (native1)
    Gpi(S2(B, 23), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pu20k),       // USB_OC_N
    Gpo(S2(C, 0), Out::Low, Rst::Deep),                                    // FPS_RST_N
    Gpi(S2(C, 1), Route::Sci, Trig::Edge, Rst::Deep, Term::None),          // TPM_IRQ_N
    Nf(S2(C, 2), Mode::Native2, Rst::PwrOk, Term::Native),                 // SMB_2 (native2)
    Gpo(S2(C, 3), Out::Low, Rst::Deep),                                    // USB_PWR_EN
    Nf(S2(C, 4), Mode::Native3, Rst::Deep, Term::None),                    // SMB_4 (native3)
    Nf(S2(C, 6), Mode::Native3, Rst::PltRst, Term::Native),                // SMB_6 (native3)
    Nf(S2(C, 7), Mode::Native1, Rst::PltRst, Term::Native),                // SMB_7 (native1)
    Nf(S2(C, 8), Mode::Native1, Rst::Deep, Term::Native),                  // SMB_8 (native1)
    Nf(S2(C, 9), Mode::Native1, Rst::Deep, Term::Native),                  // SMB_9 (native1)
    Unused(S2(C, 11), Rst::Deep, Term::Pd20k),                             // not connected
    Nf(S2(C, 12), Mode::Native2, Rst::PwrOk, Term::Native),                // SMB_12 (native2)
    Nf(S2(C, 13), Mode::Native1, Rst::PwrOk, Term::Pu20k),                 // SMB_13 (native1)
    Nf(S2(C, 14), Mode::Native3, Rst::PwrOk, Term::None),                  // SMB_14 (native3)
    Nf(S2(C, 15), Mode::Native1, Rst::PwrOk, Term::None),                  // SMB_15 (native1)
    Gpo(S2(C, 16), Out::Low, Rst::Deep),                                   // WWAN_RST_N
    Gpo(S2(C, 18), Out::High, Rst::PwrOk),                                 // SENSOR_HUB_RST_N
    Gpo(S2(C, 19), Out::High, Rst::Deep),                                  // CODEC_PWR_EN
    Gpo(S2(C, 21), Out::High, Rst::PltRst),                                // PCIE_SLOT_PERST_N
    Nf(S2(C, 22), Mode::Native1, Rst::PwrOk, Term::Native),                // SMB_22 (native1)
    Nf(S2(C, 23), Mode::Native2, Rst::PltRst, Term::Pu20k),                // SMB_23 (native2)
    Unused(S2(D, 0), Rst::PwrOk, Term::None),                              // not connected
    Gpi(S2(D, 1), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),       // BAT_ALERT_N
    Nf(S2(D, 2), Mode::Native3, Rst::Deep, Term::Pu20k),                   // I2C_2 (native3)
    Nf(S2(D, 3), Mode::Native1, Rst::PltRst, Term::Native),                // I2C_3 (native1)
    Gpi(S2(D, 4), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pu20k),       // EC_SCI_N
    Gpo(S2(D, 5), Out::Low, Rst::PltRst),                                  // DGPU_PWR_EN
    Nf(S2(D, 6), Mode::Native1, Rst::Deep, Term::Native),                  // I2C_6 (native1)
    Gpo(S2(D, 7), Out::Low, Rst::PltRst),                                  // DGPU_RST_N
    Unused(S2(D, 8), Rst::PwrOk, Term::None),                              // not connected
    GpiInv(S2(D, 10), Route::Apic, Trig::Level, Rst::PltRst, Term::Pd20k), // EC_SMI_N
    Nf(S2(D, 11), Mode::Native3, Rst::Deep, Term::None),                   // I2C_11 (native3)
    Nf(S2(D, 12), Mode::Native1, Rst::PwrOk, Term::None),                  // I2C_12 (native1)
    Nf(S2(D, 13), Mode::Native2, Rst::PltRst, Term::None),                 // I2C_13 (native2)
    Unused(S2(D, 14), Rst::PltRst, Term::None),                            // not connected
    Nf(S2(D, 15), Mode::Native3, Rst::Deep, Term::Pu20k),                  // I2C_15 (native3)
    Gpi(S2(D, 16), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),        // TCH_PNL_INT_N
    Unused(S2(D, 17), Rst::Deep, Term::None),                              // not connected
    Nf(S2(D, 18), Mode::Native2, Rst::PwrOk, Term::Pu20k),                 // I2C_18 (native2)
    Gpo(S2(D, 19), Out::Low, Rst::PwrOk),                                  // M2_SSD_RST_N
    Nf(S2(D, 20), Mode::Native2, Rst::Deep, Term::Pu20k),                  // I2C_20 (native2)
    GpiInv(S2(D, 21), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pd20k),   // TPAD_INT_N
    Nf(S2(D, 22), Mode::Native3, Rst::PltRst, Term::Pu20k),                // I2C_22 (native3)
    Nf(S2(D, 23), Mode::Native1, Rst::Deep, Term::None),                   // I2C_23 (native1)
    Gpo(S2(E, 0), Out::Low, Rst::Deep),                                    // WLAN_PERST_N
    Nf(S2(E, 2), Mode::Native1, Rst::PwrOk, Term::None),                   // SATA_2 (native1)
    Gpi(S2(E, 4), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),       // WLAN_WAKE_N
    Nf(S2(E, 5), Mode::Native1, Rst::PwrOk, Term::None),                   // SATA_5 (native1)
    Unused(S2(E, 6), Rst::PwrOk, Term::Pd20k),                             // not connected
    Unused(S2(E, 7), Rst::Deep, Term::Pd20k),                              // not connected
    Nf(S2(E, 8), Mode::Native3, Rst::Deep, Term::Pu20k),                   // SATA_8 (native3)
    Gpo(S2(E, 9), Out::High, Rst::Deep),                                   // TBT_FORCE_PWR
    Nf(S2(E, 10), Mode::Native3, Rst::PltRst, Term::None),                 // SATA_10 (native3)
    Gpi(S2(E, 11), Route::Apic, Trig::Level, Rst::Deep, Term::Pu20k),      // WWAN_WAKE_N
    Nf(S2(E, 12), Mode::Native3, Rst::PwrOk, Term::None),                  // SATA_12 (native3)
    Nf(S2(E, 13), Mode::Native1, Rst::PltRst, Term::Native),               // SATA_13 (native1)
    Nf(S2(E, 15), Mode::Native1, Rst::Deep, Term::Pu20k),                  // SATA_15 (native1)
    Nf(S2(E, 16), Mode::Native2, Rst::PltRst, Term::None),                 // SATA_16 (native2)
    Gpi(S2(E, 17), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),       // SD_CD_N
    Unused(S2(E, 20), Rst::PwrOk, Term::Pd20k),                            // not connected
    Nf(S2(E, 21), Mode::Native1, Rst::PwrOk, Term::None),                  // SATA_21 (native1)
    Gpo(S2(E, 22), Out::Low, Rst::PwrOk),                                  // HDMI_HPD_CTRL
    Unused(S2(E, 23), Rst::PltRst, Term::None),                            // not connected
    Nf(S2(F, 1), Mode::Native2, Rst::Deep, Term::None),                    // UART_1 (native2)
    Gpo(S2(F, 2), Out::Low, Rst::Deep),                                    // LED_CHG_N
    Nf(S2(F, 3), Mode::Native3, Rst::Deep, Term::Native),                  // UART_3 (native3)
    Nf(S2(F, 5), Mode::Native2, Rst::Deep, Term::None),                    // UART_5 (native2)
    Nf(S2(F, 7), Mode::Native3, Rst::Deep, Term::Pu20k),                   // UART_7 (native3)
    Gpo(S2(F, 8), Out::High, Rst::Deep),                                   // LED_PWR_N
    Unused(S2(F, 9), Rst::Deep, Term::Pd20k),                              // not connected
    Unused(S2(F, 10), Rst::PltRst, Term::Pd20k),                           // not connected
    Gpi(S2(F, 11), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),        // LID_SW_N
    Nf(S2(F, 12), Mode::Native3, Rst::PwrOk, Term::None),                  // UART_12 (native3)
    Unused(S2(F, 13), Rst::Deep, Term::None),                              // not connected
    Gpo(S2(F, 14), Out::High, Rst::PltRst),                                // NFC_EN
    Gpo(S2(F, 15), Out::Low, Rst::PltRst),                                 // FAN_PWR_EN
    Gpo(S2(F, 16), Out::High, Rst::Deep),                                  // SPK_MUTE_N
    Gpo(S2(F, 17), Out::Low, Rst::Deep),                                   // PEN_RST_N
    Gpi(S2(F, 18), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),        // PEN_DET_N
    Nf(S2(F, 19), Mode::Native3, Rst::PltRst, Term::Native),               // UART_19 (native3)
    Nf(S2(F, 20), Mode::Native3, Rst::Deep, Term::Pu20k),                  // UART_20 (native3)
    Gpo(S2(F, 21), Out::Low, Rst::PwrOk),                                  // WLAN_RST_N
    Gpo(S2(F, 22), Out::Low, Rst::PltRst),                                 // WWAN_PWR_EN
    Nf(S2(F, 23), Mode::Native3, Rst::PwrOk, Term::None),                  // UART_23 (native3)
    Nf(S2(G, 0), Mode::Native1, Rst::PltRst, Term::None),                  // SD_0 (native1)
    Gpo(S2(G, 1), Out::Low, Rst::PltRst),                                  // TCH_PNL_RST_N
    Gpo(S2(G, 2), Out::High, Rst::PwrOk),                                  // CAM_PWR_EN
    Nf(S2(G, 3), Mode::Native2, Rst::Deep, Term::None),                    // SD_3 (native2)
    Nf(S2(G, 4), Mode::Native2, Rst::PltRst, Term::None),                  // SD_4 (native2)
    Gpo(S2(G, 5), Out::High, Rst::PltRst),                                 // SSD_PWR_EN_2
    Nf(S2(G, 6), Mode::Native2, Rst::PltRst, Term::Native),                // SD_6 (native2)
    Gpo(S2(G, 7), Out::Low, Rst::PwrOk),                                   // BT_RADIO_DIS_N_2
    Gpo(S2(J, 0), Out::Low, Rst::PwrOk),                                   // EC_WAKE_N_2
    Gpi(S2(J, 1), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k),     // BOARD_ID0
    Unused(S2(J, 2), Rst::PltRst, Term::None),                             // not connected
    Gpi(S2(J, 3), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),        // BOARD_ID1
    Gpo(S2(J, 4), Out::Low, Rst::PwrOk),                                   // CRD_RST_N_2
    Nf(S2(J, 5), Mode::Native1, Rst::PltRst, Term::None),                  // DSW_5 (native1)
    Gpo(S2(J, 6), Out::High, Rst::PltRst),                                 // AUDIO_AMP_EN_2
    Gpo(S2(J, 7), Out::Low, Rst::Deep),                                    // LCD_VDD_EN_2
    Gpo(S2(J, 8), Out::High, Rst::PwrOk),                                  // KB_BKLT_EN_2
    Unused(S2(J, 9), Rst::Deep, Term::Pd20k),                              // not connected
    Nf(S2(J, 10), Mode::Native1, Rst::Deep, Term::None),                   // DSW_10 (native1)
    Gpi(S2(J, 11), Route::None, Trig::Level, Rst::PltRst, Term::None),     // BOARD_ID2
};

// 154 pads (series 2).
constinit const GPIO_TABLE_ENTRY mGpioBoard9[154] = {
    Nf(S2(A, 0), Mode::Native1, Rst::Deep, Term::Native),              // LPC_0 (native1)
    Nf(S2(A, 1), Mode::Native1, Rst::PwrOk, Term::Native),             // LPC_1 (native1)
    Unused(S2(A, 2), Rst::PltRst, Term::Pd20k),                        // not connected
    Unused(S2(A, 3), Rst::PltRst, Term::Pd20k),                        // not connected
    Nf(S2(A, 4), Mode::Native3, Rst::PltRst, Term::None),              // LPC_4 (native3)
    Unused(S2(A, 6), Rst::Deep, Term::None),                           // not connected
    Nf(S2(A, 7), Mode::Native2, Rst::Deep, Term::None),                // LPC_7 (native2)
    Gpo(S2(A, 8), Out::High, Rst::PwrOk),                              // TPM_RST_N
    Nf(S2(A, 9), Mode::Native2, Rst::PltRst, Term::None),              // LPC_9 (native2)
    Nf(S2(A, 10), Mode::Native2, Rst::Deep, Term::Native),             // LPC_10 (native2)
    Gpi(S2(A, 12), Route::Sci, Trig::Edge, Rst::PltRst, Term::None),   // BOARD_ID3
    Nf(S2(A, 13), Mode::Native2, Rst::PltRst, Term::Native),           // LPC_13 (native2)
    Gpo(S2(A, 15), Out::Low, Rst::Deep),                               // FPS_RST_N
    Gpo(S2(A, 16), Out::Low, Rst::Deep),                               // USB_PWR_EN
    GpiInv(S2(A, 17), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None), // MEM_CFG0
    Gpo(S2(A, 18), Out::Low, Rst::PltRst),                             // WWAN_RST_N
    Gpi(S2(A, 19), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),  // MEM_CFG1
    Unused(S2(A, 20), Rst::PltRst, Term::Pd20k),                       // not connected
    Gpo(S2(A, 21), Out::Low, Rst::Deep),                               // SENSOR_HUB_RST_N
    Gpo(S2(A, 22), Out::High, Rst::PwrOk),                             // CODEC_PWR_EN
    Nf(S2(A, 23), Mode::Native1, Rst::PltRst, Term::Pu20k),            // LPC_23 (native1)
    Unused(S2(B, 0), Rst::PwrOk, Term::Pd20k),                         // not connected
    Unused(S2(B, 2), Rst::PltRst, Term::None),                         // not connected
    Gpi(S2(B, 3), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k), // HP_JACK_DET
    Nf(S2(B, 4), Mode::Native1, Rst::PltRst, Term::None),              // SPI1_4 (native1)
    Gpi(S2(B, 5), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pd20k),  // DOCK_DET_N
    Nf(S2(B, 6), Mode::Native3, Rst::Deep, Term::Native),              // SPI1_6 (native3)
    Nf(S2(B, 7), Mode::Native3, Rst::PwrOk, Term::Pu20k),              // SPI1_7 (native3)
    Gpo(S2(B, 8), Out::Low, Rst::PltRst),                              // PCIE_SLOT_PERST_N
    Gpo(S2(B, 9), Out::Low, Rst::PwrOk),                               // DGPU_PWR_EN
    GpiInv(S2(B, 10), Route::Smi, Trig::Edge, Rst::Deep, Term::None),  // TBT_INT_N
    Gpo(S2(B, 11), Out::Low, Rst::Deep),                               // DGPU_RST_N
    Nf(S2(B, 12), Mode::Native3, Rst::PltRst, Term::None),             // SPI1_12 (native3)
    Nf(S2(B, 13), Mode::Native1, Rst::Deep, Term::Pu20k),              // SPI1_13 (native1)
    Unused(S2(B, 14), Rst::PltRst, Term::None),                        // not connected
    Gpo(S2(B, 15), Out::Low, Rst::Deep),                               // M2_SSD_RST_N
    Unused(S2(B, 16), Rst::PltRst, Term::Pd20k),                       // not connected
    Gpo(S2(B, 17), Out::Low, Rst::PltRst),                             // WLAN_PERST_N
    Gpo(S2(B, 18), Out::Low, Rst::PltRst),                             // TBT_FORCE_PWR
    Gpo(S2(B, 19), Out::Low, Rst::PwrOk),                              // HDMI_HPD_CTRL
    Gpo(S2(B, 20), Out::High, Rst::PltRst),                            // LED_CHG_N
    Nf(S2(B, 21), Mode::Native3, Rst::PwrOk, Term::None),              // SPI1_21 (native3)
    Nf(S2(B, 22), Mode::Native2, Rst::Deep, Term::None),               // SPI1_22 (native2)
    Unused(S2(C, 0), Rst::PwrOk, Term::None),                          // not connected
    Nf(S2(C, 1), Mode::Native2, Rst::Deep, Term::Native),              // SMB_1 (native2)
    Gpo(S2(C, 2), Out::Low, Rst::Deep),                                // LED_PWR_N
    Nf(S2(C, 3), Mode::Native3, Rst::PwrOk, Term::Native),             // SMB_3 (native3)
    Nf(S2(C, 4), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // SMB_4 (native1)
    Gpi(S2(C, 5), Route::Apic, Trig::Level, Rst::Deep, Term::Pd20k),   // CODEC_INT_N
    Unused(S2(C, 6), Rst::Deep, Term::Pd20k),                          // not connected
    Unused(S2(C, 8), Rst::Deep, Term::Pd20k),                          // not connected
    Gpi(S2(C, 9), Route::None, Trig::Level, Rst::Deep, Term::Pu20k),   // FPS_INT_N
    GpiInv(S2(C, 10), Route::Smi, Trig::Edge, Rst::Deep, Term::None),  // SENSOR_HUB_INT_N
    Nf(S2(C, 11), Mode::Native1, Rst::PwrOk, Term::None),              // SMB_11 (native1)
    Nf(S2(C, 12), Mode::Native3, Rst::PwrOk, Term::None),              // SMB_12 (native3)
    Nf(S2(C, 13), Mode::Native1, Rst::PltRst, Term::None),             // SMB_13 (native1)
    Nf(S2(C, 14), Mode::Native1, Rst::PltRst, Term::Pu20k),            // SMB_14 (native1)
    Gpo(S2(C, 15), Out::High, Rst::Deep),                              // NFC_EN
    Unused(S2(C, 16), Rst::PwrOk, Term::Pd20k),                        // not connected
    Gpi(S2(C, 17), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),  // ACC_INT
    Nf(S2(C, 18), Mode::Native1, Rst::PltRst, Term::Pu20k),            // SMB_18 (native1)
    Gpi(S2(C, 19), Route::Smi, Trig::Edge, Rst::PwrOk, Term::None),    // KB_DET_N
    Nf(S2(C, 20), Mode::Native3, Rst::PltRst, Term::None),             // SMB_20 (native3)
    Nf(S2(C, 21), Mode::Native1, Rst::Deep, Term::Pu20k),              // SMB_21 (native1)
    Nf(S2(C, 22), Mode::Native1, Rst::PltRst, Term::Pu20k),            // SMB_22 (native1)
    Gpo(S2(C, 23), Out::Low, Rst::Deep),                               // FAN_PWR_EN
    Unused(S2(D, 0), Rst::PltRst, Term::None),                         // not connected
    Gpi(S2(D, 1), Route::None, Trig::Level, Rst::PltRst, Term::Pu20k), // AC_PRESENT
    Gpi(S2(D, 2), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k), // NFC_INT_N
    Gpo(S2(D, 3), Out::Low, Rst::Deep),                                // SPK_MUTE_N
    Gpi(S2(D, 4), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pd20k),  // DGPU_PWROK
    Gpi(S2(D, 5), Route::Apic, Trig::Level, Rst::Deep, Term::None),    // SIM_DET_N
    Gpo(S2(D, 6), Out::High, Rst::PltRst),                             // PEN_RST_N
    Gpo(S2(D, 7), Out::High, Rst::PltRst),                             // WLAN_RST_N
    Unused(S2(D, 8), Rst::Deep, Term::Pd20k),                          // not connected
    Gpo(S2(D, 9), Out::Low, Rst::Deep),                                // WWAN_PWR_EN
    Gpo(S2(D, 11), Out::Low, Rst::Deep),                               // TCH_PNL_RST_N
    Gpo(S2(D, 12), Out::Low, Rst::PwrOk),                              // CAM_PWR_EN
    Nf(S2(D, 13), Mode::Native3, Rst::PwrOk, Term::Pu20k),             // I2C_13 (native3)
    Nf(S2(D, 14), Mode::Native1, Rst::Deep, Term::Pu20k),              // I2C_14 (native1)
    Nf(S2(D, 15), Mode::Native3, Rst::Deep, Term::Native),             // I2C_15 (native3)
    Nf(S2(D, 16), Mode::Native2, Rst::PwrOk, Term::Pu20k),             // I2C_16 (native2)
    Nf(S2(D, 17), Mode::Native1, Rst::PltRst, Term::Pu20k),            // I2C_17 (native1)
    Gpi(S2(D, 18), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),    // USB_OC_N
    GpiInv(S2(D, 19), Route::Smi, Trig::Edge, Rst::Deep, Term::Pu20k), // TPM_IRQ_N
    Nf(S2(D, 20), Mode::Native1, Rst::Deep, Term::None),               // I2C_20 (native1)
    Gpi(S2(D, 21), Route::None, Trig::Level, Rst::Deep, Term::Pu20k),  // BAT_ALERT_N
    Gpo(S2(D, 22), Out::High, Rst::PwrOk),                             // SSD_PWR_EN
    Nf(S2(D, 23), Mode::Native1, Rst::PwrOk, Term::Native),            // I2C_23 (native1)
    Unused(S2(E, 0), Rst::PwrOk, Term::None),                          // not connected
    Nf(S2(E, 1), Mode::Native1, Rst::PwrOk, Term::Native),             // SATA_1 (native1)
    Nf(S2(E, 2), Mode::Native1, Rst::Deep, Term::Native),              // SATA_2 (native1)
    Nf(S2(E, 3), Mode::Native3, Rst::PwrOk, Term::Native),             // SATA_3 (native3)
    Unused(S2(E, 4), Rst::PltRst, Term::None),                         // not connected
    Nf(S2(E, 6), Mode::Native2, Rst::Deep, Term::None),                // SATA_6 (native2)
    Gpo(S2(E, 7), Out::High, Rst::Deep),                               // BT_RADIO_DIS_N
    Nf(S2(E, 8), Mode::Native1, Rst::PltRst, Term::Native),            // SATA_8 (native1)
    Gpo(S2(E, 9), Out::Low, Rst::PltRst),                              // EC_WAKE_N
    Gpo(S2(E, 10), Out::Low, Rst::PltRst),                             // CRD_RST_N
    Nf(S2(E, 11), Mode::Native2, Rst::PwrOk, Term::Pu20k),             // SATA_11 (native2)
    Nf(S2(E, 12), Mode::Native1, Rst::PltRst, Term::Pu20k),            // SATA_12 (native1)
    Nf(S2(E, 13), Mode::Native2, Rst::Deep, Term::None),               // SATA_13 (native2)
    Nf(S2(E, 14), Mode::Native2, Rst::Deep, Term::None),               // SATA_14 (native2)
    Nf(S2(E, 15), Mode::Native1, Rst::PltRst, Term::Native),           // SATA_15 (native1)
    Nf(S2(E, 16), Mode::Native2, Rst::PltRst, Term::None),             // SATA_16 (native2)
    Gpo(S2(E, 17), Out::High, Rst::Deep),                              // AUDIO_AMP_EN
    Nf(S2(E, 18), Mode::Native1, Rst::PltRst, Term::Pu20k),            // SATA_18 (native1)
    Gpo(S2(E, 19), Out::Low, Rst::Deep),                               // LCD_VDD_EN
    Unused(S2(E, 20), Rst::PwrOk, Term::None),                         // not connected
    GpiInv(S2(E, 21), Route::Smi, Trig::Edge, Rst::Deep, Term::Pu20k), // EC_SCI_N
    Gpo(S2(E, 22), Out::Low, Rst::Deep),                               // KB_BKLT_EN
    Gpi(S2(E, 23), Route::Sci, Trig::Edge, Rst::PltRst, Term::None),   // EC_SMI_N
    Nf(S2(F, 0), Mode::Native1, Rst::PltRst, Term::None),              // UART_0 (native1)
    Gpi(S2(F, 1), Route::Smi, Trig::Edge, Rst::PwrOk, Term::None),     // TCH_PNL_INT_N
    Gpo(S2(F, 2), Out::Low, Rst::Deep),                                // TPM_RST_N_2
    Unused(S2(F, 3), Rst::Deep, Term::Pd20k),                          // not connected
    Gpo(S2(F, 4), Out::High, Rst::PwrOk),                              // FPS_RST_N_2
    Gpo(S2(F, 5), Out::High, Rst::PwrOk),                              // USB_PWR_EN_2
    Gpi(S2(F, 7), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),     // TPAD_INT_N
    Gpi(S2(F, 8), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k), // WLAN_WAKE_N
    Gpi(S2(F, 9), Route::Apic, Trig::Level, Rst::Deep, Term::Pd20k),   // WWAN_WAKE_N
    Gpo(S2(F, 10), Out::High, Rst::Deep),                              // WWAN_RST_N_2
    Nf(S2(F, 11), Mode::Native2, Rst::PwrOk, Term::None),              // UART_11 (native2)
    Unused(S2(F, 12), Rst::Deep, Term::Pd20k),                         // not connected
    Gpi(S2(F, 13), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),   // SD_CD_N
    Nf(S2(F, 14), Mode::Native3, Rst::Deep, Term::Pu20k),              // UART_14 (native3)
    Gpo(S2(F, 15), Out::High, Rst::PltRst),                            // SENSOR_HUB_RST_N_2
    Nf(S2(F, 16), Mode::Native1, Rst::PltRst, Term::Pu20k),            // UART_16 (native1)
    Gpo(S2(F, 17), Out::Low, Rst::PltRst),                             // CODEC_PWR_EN_2
    Unused(S2(F, 18), Rst::PltRst, Term::None),                        // not connected
    Unused(S2(F, 19), Rst::PwrOk, Term::Pd20k),                        // not connected
    Unused(S2(F, 20), Rst::Deep, Term::None),                          // not connected
    Nf(S2(F, 21), Mode::Native1, Rst::PwrOk, Term::Pu20k),             // UART_21 (native1)
    Nf(S2(F, 22), Mode::Native1, Rst::Deep, Term::None),               // UART_22 (native1)
    Gpi(S2(F, 23), Route::Smi, Trig::Edge, Rst::Deep, Term::Pd20k),    // LID_SW_N
    Gpi(S2(G, 0), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pu20k),    // PEN_DET_N
    Nf(S2(G, 1), Mode::Native2, Rst::Deep, Term::Pu20k),               // SD_1 (native2)
    Nf(S2(G, 2), Mode::Native3, Rst::Deep, Term::None),                // SD_2 (native3)
    Gpi(S2(G, 3), Route::Sci, Trig::Edge, Rst::PltRst, Term::None),    // BOARD_ID0
    Nf(S2(G, 4), Mode::Native2, Rst::PltRst, Term::Pu20k),             // SD_4 (native2)
    Nf(S2(G, 5), Mode::Native1, Rst::PltRst, Term::Native),            // SD_5 (native1)
    Nf(S2(G, 6), Mode::Native1, Rst::Deep, Term::None),                // SD_6 (native1)
    Unused(S2(G, 7), Rst::PltRst, Term::None),                         // not connected
    Unused(S2(J, 1), Rst::PwrOk, Term::None),                          // not connected
    Nf(S2(J, 2), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // DSW_2 (native1)
    Nf(S2(J, 3), Mode::Native1, Rst::PltRst, Term::Pu20k),             // DSW_3 (native1)
    Gpo(S2(J, 4), Out::High, Rst::PwrOk),                              // PCIE_SLOT_PERST_N_2
    Gpi(S2(J, 5), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),   // BOARD_ID1
    Nf(S2(J, 6), Mode::Native3, Rst::Deep, Term::None),                // DSW_6 (native3)
    Gpo(S2(J, 7), Out::Low, Rst::PwrOk),                               // DGPU_PWR_EN_2
    Nf(S2(J, 8), Mode::Native3, Rst::PwrOk, Term::None),               // DSW_8 (native3)
    Unused(S2(J, 9), Rst::PwrOk, Term::None),                          // not connected
    Nf(S2(J, 10), Mode::Native3, Rst::Deep, Term::Native),             // DSW_10 (native3)
    Gpi(S2(J, 11), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),    // BOARD_ID2
};

// 151 pads (series 2).
constinit const GPIO_TABLE_ENTRY mGpioBoard10[151] = {
    Nf(S2(A, 0), Mode::Native1, Rst::PltRst, Term::None),               // LPC_0 (native1)
    Gpi(S2(A, 1), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pd20k),   // BOARD_ID3
    GpiInv(S2(A, 2), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),   // MEM_CFG0
    Nf(S2(A, 3), Mode::Native1, Rst::PltRst, Term::Native),             // LPC_3 (native1)
    Unused(S2(A, 4), Rst::Deep, Term::None),                            // not connected
    Gpi(S2(A, 5), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k),   // MEM_CFG1
    Gpo(S2(A, 6), Out::Low, Rst::PwrOk),                                // DGPU_RST_N
    Nf(S2(A, 7), Mode::Native2, Rst::Deep, Term::None),                 // LPC_7 (native2)
    Nf(S2(A, 8), Mode::Native3, Rst::Deep, Term::None),                 // LPC_8 (native3)
    Gpo(S2(A, 9), Out::High, Rst::Deep),                                // M2_SSD_RST_N
    Gpo(S2(A, 10), Out::Low, Rst::PltRst),                              // WLAN_PERST_N
    Gpi(S2(A, 11), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),   // HP_JACK_DET
    Nf(S2(A, 12), Mode::Native2, Rst::PltRst, Term::None),              // LPC_12 (native2)
    Nf(S2(A, 13), Mode::Native1, Rst::PltRst, Term::None),              // LPC_13 (native1)
    Nf(S2(A, 14), Mode::Native1, Rst::PltRst, Term::None),              // LPC_14 (native1)
    Unused(S2(A, 15), Rst::Deep, Term::Pd20k),                          // not connected
    Gpi(S2(A, 16), Route::None, Trig::Level, Rst::PwrOk, Term::Pd20k),  // DOCK_DET_N
    Unused(S2(A, 17), Rst::PwrOk, Term::Pd20k),                         // not connected
    Nf(S2(A, 18), Mode::Native1, Rst::PltRst, Term::Pu20k),             // LPC_18 (native1)
    Unused(S2(A, 19), Rst::Deep, Term::None),                           // not connected
    Nf(S2(A, 20), Mode::Native1, Rst::PltRst, Term::None),              // LPC_20 (native1)
    Gpo(S2(A, 21), Out::Low, Rst::PltRst),                              // TBT_FORCE_PWR
    Gpi(S2(A, 22), Route::None, Trig::Level, Rst::Deep, Term::Pd20k),   // TBT_INT_N
    Gpi(S2(A, 23), Route::Apic, Trig::Level, Rst::PltRst, Term::Pu20k), // CODEC_INT_N
    Nf(S2(B, 0), Mode::Native1, Rst::Deep, Term::None),                 // SPI1_0 (native1)
    GpiInv(S2(B, 1), Route::Smi, Trig::Edge, Rst::Deep, Term::None),    // FPS_INT_N
    Gpo(S2(B, 2), Out::Low, Rst::PltRst),                               // HDMI_HPD_CTRL
    Nf(S2(B, 3), Mode::Native2, Rst::PwrOk, Term::None),                // SPI1_3 (native2)
    Nf(S2(B, 4), Mode::Native2, Rst::PltRst, Term::Pu20k),              // SPI1_4 (native2)
    Gpi(S2(B, 5), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),     // SENSOR_HUB_INT_N
    Nf(S2(B, 6), Mode::Native1, Rst::PltRst, Term::None),               // SPI1_6 (native1)
    Gpo(S2(B, 7), Out::High, Rst::Deep),                                // LED_CHG_N
    Nf(S2(B, 8), Mode::Native3, Rst::Deep, Term::Pu20k),                // SPI1_8 (native3)
    Unused(S2(B, 9), Rst::PwrOk, Term::Pd20k),                          // not connected
    Nf(S2(B, 10), Mode::Native1, Rst::PwrOk, Term::None),               // SPI1_10 (native1)
    Gpo(S2(B, 11), Out::High, Rst::PltRst),                             // LED_PWR_N
    Gpi(S2(B, 12), Route::Apic, Trig::Level, Rst::Deep, Term::None),    // ACC_INT
    Gpo(S2(B, 13), Out::Low, Rst::PltRst),                              // NFC_EN
    Nf(S2(B, 14), Mode::Native1, Rst::PltRst, Term::None),              // SPI1_14 (native1)
    Unused(S2(B, 15), Rst::PwrOk, Term::None),                          // not connected
    Nf(S2(B, 16), Mode::Native1, Rst::PltRst, Term::None),              // SPI1_16 (native1)
    Nf(S2(B, 17), Mode::Native1, Rst::PwrOk, Term::None),               // SPI1_17 (native1)
    Unused(S2(B, 19), Rst::PwrOk, Term::None),                          // not connected
    Gpo(S2(B, 20), Out::Low, Rst::PwrOk),                               // FAN_PWR_EN
    Gpo(S2(B, 21), Out::Low, Rst::Deep),                                // SPK_MUTE_N
    Unused(S2(B, 22), Rst::PwrOk, Term::None),                          // not connected
    Gpo(S2(B, 23), Out::Low, Rst::PwrOk),                               // PEN_RST_N
    Unused(S2(C, 0), Rst::PltRst, Term::Pd20k),                         // not connected
    Gpo(S2(C, 1), Out::High, Rst::Deep),                                // WLAN_RST_N
    Gpo(S2(C, 2), Out::Low, Rst::PwrOk),                                // WWAN_PWR_EN
    Gpi(S2(C, 4), Route::None, Trig::Level, Rst::PltRst, Term::Pu20k),  // KB_DET_N
    Gpo(S2(C, 5), Out::Low, Rst::PltRst),                               // TCH_PNL_RST_N
    Unused(S2(C, 6), Rst::PltRst, Term::Pd20k),                         // not connected
    Gpo(S2(C, 7), Out::Low, Rst::PltRst),                               // CAM_PWR_EN
    Gpo(S2(C, 8), Out::Low, Rst::PwrOk),                                // SSD_PWR_EN
    Gpi(S2(C, 9), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k),  // AC_PRESENT
    Nf(S2(C, 10), Mode::Native2, Rst::PltRst, Term::Native),            // SMB_10 (native2)
    Nf(S2(C, 11), Mode::Native1, Rst::PltRst, Term::None),              // SMB_11 (native1)
    Gpo(S2(C, 12), Out::High, Rst::Deep),                               // BT_RADIO_DIS_N
    Gpo(S2(C, 13), Out::Low, Rst::PwrOk),                               // EC_WAKE_N
    Unused(S2(C, 14), Rst::PltRst, Term::None),                         // not connected
    Nf(S2(C, 15), Mode::Native1, Rst::Deep, Term::None),                // SMB_15 (native1)
    Nf(S2(C, 16), Mode::Native2, Rst::PwrOk, Term::None),               // SMB_16 (native2)
    Nf(S2(C, 17), Mode::Native2, Rst::PwrOk, Term::Native),             // SMB_17 (native2)
    Nf(S2(C, 18), Mode::Native1, Rst::PwrOk, Term::None),               // SMB_18 (native1)
    Nf(S2(C, 19), Mode::Native1, Rst::PltRst, Term::Pu20k),             // SMB_19 (native1)
    Gpi(S2(C, 20), Route::Smi, Trig::Edge, Rst::Deep, Term::Pd20k),     // NFC_INT_N
    Nf(S2(C, 21), Mode::Native1, Rst::PltRst, Term::Native),            // SMB_21 (native1)
    Nf(S2(C, 22), Mode::Native3, Rst::Deep, Term::None),                // SMB_22 (native3)
    Gpi(S2(D, 0), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k),   // DGPU_PWROK
    Gpo(S2(D, 1), Out::High, Rst::PltRst),                              // CRD_RST_N
    Gpo(S2(D, 2), Out::Low, Rst::PwrOk),                                // AUDIO_AMP_EN
    Nf(S2(D, 3), Mode::Native1, Rst::PltRst, Term::Native),             // I2C_3 (native1)
    Gpi(S2(D, 4), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),      // SIM_DET_N
    Nf(S2(D, 5), Mode::Native1, Rst::Deep, Term::Pu20k),                // I2C_5 (native1)
    Nf(S2(D, 6), Mode::Native3, Rst::Deep, Term::Native),               // I2C_6 (native3)
    Unused(S2(D, 7), Rst::PltRst, Term::Pd20k),                         // not connected
    Nf(S2(D, 8), Mode::Native1, Rst::PltRst, Term::Native),             // I2C_8 (native1)
    Gpi(S2(D, 10), Route::None, Trig::Level, Rst::PltRst, Term::Pu20k), // USB_OC_N
    Nf(S2(D, 11), Mode::Native3, Rst::PwrOk, Term::None),               // I2C_11 (native3)
    Gpo(S2(D, 12), Out::Low, Rst::PltRst),                              // LCD_VDD_EN
    Gpo(S2(D, 13), Out::High, Rst::PwrOk),                              // KB_BKLT_EN
    Nf(S2(D, 14), Mode::Native1, Rst::PltRst, Term::Pu20k),             // I2C_14 (native1)
    Nf(S2(D, 15), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // I2C_15 (native1)
    Nf(S2(D, 16), Mode::Native3, Rst::PwrOk, Term::None),               // I2C_16 (native3)
    Nf(S2(D, 17), Mode::Native1, Rst::PwrOk, Term::Native),             // I2C_17 (native1)
    Nf(S2(D, 18), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // I2C_18 (native1)
    Gpo(S2(D, 19), Out::Low, Rst::Deep),                                // TPM_RST_N
    Gpo(S2(D, 21), Out::Low, Rst::PltRst),                              // FPS_RST_N
    Unused(S2(D, 22), Rst::PwrOk, Term::None),                          // not connected
    Nf(S2(D, 23), Mode::Native1, Rst::PwrOk, Term::None),               // I2C_23 (native1)
    Nf(S2(E, 0), Mode::Native3, Rst::Deep, Term::None),                 // SATA_0 (native3)
    Nf(S2(E, 1), Mode::Native1, Rst::PwrOk, Term::Pu20k),               // SATA_1 (native1)
    Nf(S2(E, 2), Mode::Native2, Rst::PwrOk, Term::None),                // SATA_2 (native2)
    Nf(S2(E, 4), Mode::Native1, Rst::Deep, Term::None),                 // SATA_4 (native1)
    Gpi(S2(E, 6), Route::Apic, Trig::Level, Rst::PwrOk, Term::None),    // TPM_IRQ_N
    Unused(S2(E, 7), Rst::PwrOk, Term::None),                           // not connected
    Gpo(S2(E, 8), Out::High, Rst::PwrOk),                               // USB_PWR_EN
    Nf(S2(E, 9), Mode::Native1, Rst::PwrOk, Term::None),                // SATA_9 (native1)
    Nf(S2(E, 11), Mode::Native1, Rst::PltRst, Term::Native),            // SATA_11 (native1)
    Gpi(S2(E, 12), Route::Smi, Trig::Edge, Rst::PltRst, Term::None),    // BAT_ALERT_N
    Gpi(S2(E, 13), Route::None, Trig::Level, Rst::PwrOk, Term::Pu20k),  // EC_SCI_N
    Gpi(S2(E, 14), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),   // EC_SMI_N
    Nf(S2(E, 15), Mode::Native1, Rst::Deep, Term::None),                // SATA_15 (native1)
    Unused(S2(E, 16), Rst::PwrOk, Term::None),                          // not connected
    Nf(S2(E, 17), Mode::Native2, Rst::Deep, Term::Native),              // SATA_17 (native2)
    Unused(S2(E, 19), Rst::Deep, Term::Pd20k),                          // not connected
    Gpo(S2(E, 20), Out::Low, Rst::Deep),                                // WWAN_RST_N
    Nf(S2(E, 21), Mode::Native1, Rst::Deep, Term::Native),              // SATA_21 (native1)
    Nf(S2(E, 22), Mode::Native2, Rst::PwrOk, Term::Pu20k),              // SATA_22 (native2)
    Unused(S2(E, 23), Rst::PltRst, Term::None),                         // not connected
    Nf(S2(F, 0), Mode::Native1, Rst::PltRst, Term::Pu20k),              // UART_0 (native1)
    Nf(S2(F, 1), Mode::Native2, Rst::PltRst, Term::Pu20k),              // UART_1 (native2)
    Nf(S2(F, 2), Mode::Native1, Rst::Deep, Term::Native),               // UART_2 (native1)
    Unused(S2(F, 3), Rst::Deep, Term::None),                            // not connected
    Gpo(S2(F, 4), Out::Low, Rst::PltRst),                               // SENSOR_HUB_RST_N
    Unused(S2(F, 5), Rst::PwrOk, Term::None),                           // not connected
    Gpi(S2(F, 7), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k),   // TCH_PNL_INT_N
    Unused(S2(F, 9), Rst::PltRst, Term::None),                          // not connected
    Gpo(S2(F, 10), Out::Low, Rst::PltRst),                              // CODEC_PWR_EN
    Gpo(S2(F, 11), Out::Low, Rst::Deep),                                // PCIE_SLOT_PERST_N
    Nf(S2(F, 12), Mode::Native1, Rst::PwrOk, Term::None),               // UART_12 (native1)
    Nf(S2(F, 13), Mode::Native1, Rst::Deep, Term::None),                // UART_13 (native1)
    Nf(S2(F, 14), Mode::Native2, Rst::Deep, Term::None),                // UART_14 (native2)
    Nf(S2(F, 15), Mode::Native1, Rst::PwrOk, Term::Native),             // UART_15 (native1)
    Gpi(S2(F, 17), Route::Apic, Trig::Level, Rst::PwrOk, Term::None),   // TPAD_INT_N
    Nf(S2(F, 18), Mode::Native2, Rst::PltRst, Term::Pu20k),             // UART_18 (native2)
    Nf(S2(F, 19), Mode::Native2, Rst::PwrOk, Term::None),               // UART_19 (native2)
    Unused(S2(F, 20), Rst::Deep, Term::Pd20k),                          // not connected
    Nf(S2(F, 22), Mode::Native1, Rst::Deep, Term::None),                // UART_22 (native1)
    Gpi(S2(F, 23), Route::Apic, Trig::Level, Rst::Deep, Term::None),    // WLAN_WAKE_N
    Nf(S2(G, 0), Mode::Native1, Rst::PwrOk, Term::Pu20k),               // SD_0 (native1)
    Gpo(S2(G, 1), Out::High, Rst::PwrOk),                               // DGPU_PWR_EN
    Gpi(S2(G, 2), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),      // WWAN_WAKE_N
    Unused(S2(G, 3), Rst::PwrOk, Term::Pd20k),                          // not connected
    Gpo(S2(G, 4), Out::Low, Rst::PwrOk),                                // DGPU_RST_N_2
    Nf(S2(G, 5), Mode::Native1, Rst::PltRst, Term::Pu20k),              // SD_5 (native1)
    Nf(S2(G, 6), Mode::Native1, Rst::Deep, Term::None),                 // SD_6 (native1)
    Unused(S2(G, 7), Rst::Deep, Term::Pd20k),                           // not connected
    Nf(S2(J, 0), Mode::Native2, Rst::PwrOk, Term::Native),              // DSW_0 (native2)
    Gpo(S2(J, 1), Out::High, Rst::PltRst),                              // M2_SSD_RST_N_2
    Gpo(S2(J, 2), Out::High, Rst::Deep),                                // WLAN_PERST_N_2
    Nf(S2(J, 3), Mode::Native2, Rst::PltRst, Term::None),               // DSW_3 (native2)
    Unused(S2(J, 4), Rst::Deep, Term::None),                            // not connected
    Nf(S2(J, 5), Mode::Native2, Rst::Deep, Term::None),                 // DSW_5 (native2)
    Gpo(S2(J, 6), Out::Low, Rst::PwrOk),                                // TBT_FORCE_PWR_2
    Nf(S2(J, 7), Mode::Native1, Rst::Deep, Term::None),                 // DSW_7 (native1)
    Gpo(S2(J, 8), Out::High, Rst::PltRst),                              // HDMI_HPD_CTRL_2
    Nf(S2(J, 9), Mode::Native3, Rst::PltRst, Term::Native),             // DSW_9 (native3)
    Gpo(S2(J, 10), Out::High, Rst::PltRst),                             // LED_CHG_N_2
    Nf(S2(J, 11), Mode::Native1, Rst::Deep, Term::None),                // DSW_11 (native1)
};

// 139 pads (series 2).
constinit const GPIO_TABLE_ENTRY mGpioBoard32[139] = {
    Nf(S2(A, 0), Mode::Native1, Rst::PwrOk, Term::None),            // LPC_0 (native1)
    Gpo(S2(A, 1), Out::Low, Rst::Deep),                             // LED_PWR_N
    Gpo(S2(A, 2), Out::High, Rst::Deep),                            // NFC_EN
    Nf(S2(A, 4), Mode::Native1, Rst::PwrOk, Term::Pu20k),           // LPC_4 (native1)
    Gpi(S2(A, 5), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pd20k), // SD_CD_N
    Nf(S2(A, 6), Mode::Native3, Rst::PwrOk, Term::None),            // LPC_6 (native3)
    Gpo(S2(A, 7), Out::Low, Rst::Deep),                             // FAN_PWR_EN
    Unused(S2(A, 8), Rst::Deep, Term::None),                        // not connected
    Nf(S2(A, 10), Mode::Native3, Rst::PltRst, Term::Native),        // LPC_10 (native3)
    Gpi(S2(A, 11), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k), // LID_SW_N
    Gpo(S2(A, 12), Out::High, Rst::PltRst),                         // CRD_PWR_EN: card reader power
    GpiInv(S2(A, 13), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k), // PEN_DET_N
    Nf(S2(A, 14), Mode::Native1, Rst::PwrOk, Term::Native),             // LPC_14 (native1)
    Nf(S2(A, 15), Mode::Native2, Rst::Deep, Term::Native),              // LPC_15 (native2)
    Gpo(S2(A, 16), Out::High, Rst::PltRst),                          // CRD_RST_N: card reader reset
    Gpo(S2(A, 17), Out::Low, Rst::Deep),                             // SPK_MUTE_N
    Gpo(S2(A, 18), Out::High, Rst::Deep),                            // PEN_RST_N
    Nf(S2(A, 19), Mode::Native1, Rst::PltRst, Term::Pu20k),          // LPC_19 (native1)
    Gpo(S2(A, 21), Out::High, Rst::PltRst),                          // DBG_LED_N: debug LED
    Nf(S2(A, 22), Mode::Native1, Rst::Deep, Term::Native),           // LPC_22 (native1)
    Gpo(S2(B, 0), Out::Low, Rst::PwrOk),                             // WLAN_RST_N
    Nf(S2(B, 1), Mode::Native3, Rst::PltRst, Term::Pu20k),           // SPI1_1 (native3)
    Gpi(S2(B, 2), Route::Apic, Trig::Level, Rst::Deep, Term::Pu20k), // BOARD_ID0
    Gpi(S2(B, 3), Route::Apic, Trig::Level, Rst::PltRst, Term::None),  // BOARD_ID1
    Unused(S2(B, 4), Rst::Deep, Term::None),                           // not connected
    Nf(S2(B, 5), Mode::Native2, Rst::PltRst, Term::None),              // SPI1_5 (native2)
    Nf(S2(B, 6), Mode::Native1, Rst::Deep, Term::None),                // SPI1_6 (native1)
    Nf(S2(B, 7), Mode::Native1, Rst::Deep, Term::None),                // SPI1_7 (native1)
    Unused(S2(B, 8), Rst::PwrOk, Term::None),                          // not connected
    Gpi(S2(B, 9), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pu20k),    // BOARD_ID2
    Unused(S2(B, 10), Rst::PltRst, Term::Pd20k),                       // not connected
    Unused(S2(B, 11), Rst::PwrOk, Term::None),                         // not connected
    Nf(S2(B, 12), Mode::Native1, Rst::PltRst, Term::Pu20k),            // SPI1_12 (native1)
    Nf(S2(B, 13), Mode::Native1, Rst::PltRst, Term::None),             // SPI1_13 (native1)
    Nf(S2(B, 14), Mode::Native2, Rst::Deep, Term::Pu20k),              // SPI1_14 (native2)
    Nf(S2(B, 15), Mode::Native1, Rst::PwrOk, Term::Pu20k),             // SPI1_15 (native1)
    Gpi(S2(B, 16), Route::Smi, Trig::Edge, Rst::PltRst, Term::None),   // BOARD_ID3
    Nf(S2(B, 18), Mode::Native3, Rst::PltRst, Term::Pu20k),            // SPI1_18 (native3)
    Nf(S2(B, 19), Mode::Native1, Rst::PltRst, Term::Native),           // SPI1_19 (native1)
    Unused(S2(B, 20), Rst::Deep, Term::None),                          // not connected
    Nf(S2(B, 21), Mode::Native3, Rst::PwrOk, Term::Pu20k),             // SPI1_21 (native3)
    Gpi(S2(B, 23), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),   // MEM_CFG0
    Nf(S2(C, 0), Mode::Native1, Rst::PltRst, Term::None),              // SMB_0 (native1)
    GpiInv(S2(C, 1), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pu20k), // MEM_CFG1
    Gpi(S2(C, 2), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),   // HP_JACK_DET
    Gpi(S2(C, 3), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pu20k),    // DOCK_DET_N
    Unused(S2(C, 5), Rst::Deep, Term::Pd20k),                          // not connected
    Gpo(S2(C, 6), Out::High, Rst::PltRst),                             // WWAN_PWR_EN
    Nf(S2(C, 7), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // SMB_7 (native1)
    Nf(S2(C, 8), Mode::Native3, Rst::PltRst, Term::None),              // SMB_8 (native3)
    GpiInv(S2(C, 9), Route::Sci, Trig::Edge, Rst::Deep, Term::None),   // TBT_INT_N
    Gpi(S2(C, 10), Route::Sci, Trig::Edge, Rst::PltRst, Term::None),   // CODEC_INT_N
    Gpi(S2(C, 11), Route::Apic, Trig::Level, Rst::Deep, Term::None),   // FPS_INT_N
    Gpi(S2(C, 12), Route::None, Trig::Level, Rst::Deep, Term::Pd20k),  // SENSOR_HUB_INT_N
    Gpo(S2(C, 13), Out::Low, Rst::PwrOk),                              // TCH_PNL_RST_N
    Gpo(S2(C, 14), Out::High, Rst::Deep),                              // CAM_PWR_EN
    Gpi(S2(C, 15), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),   // ACC_INT
    Gpi(S2(C, 16), Route::Apic, Trig::Level, Rst::Deep, Term::None),   // KB_DET_N
    Gpo(S2(C, 19), Out::Low, Rst::PwrOk),                              // SSD_PWR_EN
    Nf(S2(C, 20), Mode::Native3, Rst::PltRst, Term::None),             // SMB_20 (native3)
    Gpo(S2(C, 21), Out::High, Rst::PltRst),                            // BT_RADIO_DIS_N
    Nf(S2(C, 22), Mode::Native3, Rst::PltRst, Term::None),             // SMB_22 (native3)
    Nf(S2(C, 23), Mode::Native3, Rst::PltRst, Term::None),             // SMB_23 (native3)
    GpiInv(S2(D, 0), Route::Smi, Trig::Edge, Rst::Deep, Term::None),   // AC_PRESENT
    Gpo(S2(D, 1), Out::Low, Rst::PltRst),                              // EC_WAKE_N
    Nf(S2(D, 2), Mode::Native1, Rst::Deep, Term::Pu20k),               // I2C_2 (native1)
    Nf(S2(D, 3), Mode::Native1, Rst::PltRst, Term::None),              // I2C_3 (native1)
    Gpo(S2(D, 4), Out::High, Rst::PwrOk),                              // CRD_RST_N
    Nf(S2(D, 5), Mode::Native1, Rst::PltRst, Term::None),              // I2C_5 (native1)
    Gpo(S2(D, 6), Out::High, Rst::Deep),                               // AUDIO_AMP_EN
    Gpi(S2(D, 7), Route::None, Trig::Level, Rst::PwrOk, Term::Pd20k),  // NFC_INT_N
    Nf(S2(D, 8), Mode::Native3, Rst::Deep, Term::None),                // I2C_8 (native3)
    Gpo(S2(D, 9), Out::High, Rst::Deep),                               // LCD_VDD_EN
    Gpi(S2(D, 10), Route::Smi, Trig::Edge, Rst::Deep, Term::Pu20k),    // DGPU_PWROK
    Nf(S2(D, 11), Mode::Native3, Rst::PltRst, Term::None),             // I2C_11 (native3)
    Unused(S2(D, 12), Rst::PltRst, Term::Pd20k),                       // not connected
    Gpo(S2(D, 13), Out::High, Rst::PltRst),                            // KB_BKLT_EN
    Nf(S2(D, 15), Mode::Native1, Rst::PwrOk, Term::None),              // I2C_15 (native1)
    Unused(S2(D, 16), Rst::PwrOk, Term::Pd20k),                        // not connected
    Nf(S2(D, 17), Mode::Native2, Rst::Deep, Term::Pu20k),              // I2C_17 (native2)
    Nf(S2(D, 18), Mode::Native3, Rst::PwrOk, Term::None),              // I2C_18 (native3)
    Gpo(S2(D, 19), Out::Low, Rst::PltRst),                             // TPM_RST_N
    Gpo(S2(D, 20), Out::High, Rst::PwrOk),                             // FPS_RST_N
    Gpo(S2(D, 21), Out::High, Rst::Deep),                              // USB_PWR_EN
    Gpi(S2(D, 23), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),    // SIM_DET_N
    Unused(S2(E, 0), Rst::PltRst, Term::None),                         // not connected
    Gpo(S2(E, 1), Out::High, Rst::PwrOk),                              // WWAN_RST_N
    Gpi(S2(E, 2), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),   // USB_OC_N
    Gpo(S2(E, 3), Out::High, Rst::Deep),                               // SENSOR_HUB_RST_N
    Gpo(S2(E, 4), Out::Low, Rst::PltRst),                              // CODEC_PWR_EN
    Gpo(S2(E, 6), Out::High, Rst::PltRst),                             // PCIE_SLOT_PERST_N
    Nf(S2(E, 7), Mode::Native1, Rst::PwrOk, Term::None),               // SATA_7 (native1)
    Nf(S2(E, 9), Mode::Native2, Rst::PltRst, Term::Pu20k),             // SATA_9 (native2)
    Nf(S2(E, 10), Mode::Native1, Rst::PwrOk, Term::Pu20k),             // SATA_10 (native1)
    Gpo(S2(E, 11), Out::High, Rst::PltRst),                            // CAM_PWR_EN: camera power
    Nf(S2(E, 12), Mode::Native3, Rst::Deep, Term::Native),             // SATA_12 (native3)
    Gpo(S2(E, 13), Out::High, Rst::Deep),                              // DGPU_PWR_EN
    Nf(S2(E, 14), Mode::Native2, Rst::PltRst, Term::None),             // SATA_14 (native2)
    Unused(S2(E, 15), Rst::PwrOk, Term::Pd20k),                        // not connected
    Gpo(S2(E, 16), Out::Low, Rst::Deep),                               // DGPU_RST_N
    Gpo(S2(E, 17), Out::High, Rst::PwrOk),                             // M2_SSD_RST_N
    Nf(S2(E, 18), Mode::Native1, Rst::PltRst, Term::None),             // SATA_18 (native1)
    Unused(S2(E, 19), Rst::Deep, Term::Pd20k),                         // not connected
    Unused(S2(E, 20), Rst::PltRst, Term::None),                        // not connected
    Unused(S2(E, 21), Rst::PwrOk, Term::None),                         // not connected
    Gpi(S2(E, 22), Route::None, Trig::Level, Rst::PwrOk, Term::None),  // TPM_IRQ_N
    Nf(S2(F, 0), Mode::Native1, Rst::PwrOk, Term::Native),             // UART_0 (native1)
    Nf(S2(F, 1), Mode::Native3, Rst::PltRst, Term::None),              // UART_1 (native3)
    Gpo(S2(F, 2), Out::High, Rst::PltRst),                             // WLAN_PERST_N
    Gpo(S2(F, 3), Out::Low, Rst::Deep),                                // TBT_FORCE_PWR
    Unused(S2(F, 5), Rst::PwrOk, Term::None),                          // not connected
    Gpi(S2(F, 6), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),     // BAT_ALERT_N
    Unused(S2(F, 8), Rst::PwrOk, Term::None),                          // not connected
    Unused(S2(F, 9), Rst::PltRst, Term::None),                         // not connected
    Unused(S2(F, 10), Rst::PltRst, Term::Pd20k),                       // not connected
    Nf(S2(F, 12), Mode::Native1, Rst::Deep, Term::Pu20k),              // UART_12 (native1)
    Nf(S2(F, 14), Mode::Native1, Rst::PltRst, Term::Pu20k),            // UART_14 (native1)
    Gpo(S2(F, 15), Out::Low, Rst::PltRst),                             // HDMI_HPD_CTRL
    Gpo(S2(F, 18), Out::High, Rst::Deep),                              // LED_CHG_N
    Gpo(S2(F, 19), Out::Low, Rst::PwrOk),                              // LED_PWR_N_2
    Nf(S2(F, 20), Mode::Native3, Rst::Deep, Term::None),               // UART_20 (native3)
    Gpo(S2(F, 21), Out::Low, Rst::PwrOk),                              // NFC_EN_2
    Gpo(S2(F, 22), Out::Low, Rst::Deep),                               // FAN_PWR_EN_2
    Gpo(S2(F, 23), Out::Low, Rst::PwrOk),                              // SPK_MUTE_N_2
    Gpi(S2(G, 0), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),    // EC_SCI_N
    Nf(S2(G, 1), Mode::Native1, Rst::PltRst, Term::None),              // SD_1 (native1)
    Gpi(S2(G, 2), Route::None, Trig::Level, Rst::Deep, Term::None),    // EC_SMI_N
    Gpi(S2(G, 3), Route::Smi, Trig::Edge, Rst::Deep, Term::None),      // TCH_PNL_INT_N
    Gpi(S2(G, 4), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pu20k),   // TPAD_INT_N
    Gpo(S2(G, 6), Out::High, Rst::PltRst),                             // WWAN_PWR_EN: modem power
    Gpi(S2(G, 7), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),   // WLAN_WAKE_N
    Gpo(S2(J, 0), Out::High, Rst::PwrOk),                              // PEN_RST_N_2
    Gpi(S2(J, 1), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),     // WWAN_WAKE_N
    Nf(S2(J, 3), Mode::Native1, Rst::PwrOk, Term::None),               // DSW_3 (native1)
    Gpi(S2(J, 5), Route::None, Trig::Level, Rst::PltRst, Term::Pu20k), // SD_CD_N_2
    Gpo(S2(J, 6), Out::Low, Rst::PltRst),                              // WLAN_RST_N_2
    Unused(S2(J, 8), Rst::PwrOk, Term::Pd20k),                         // not connected
    Unused(S2(J, 9), Rst::PwrOk, Term::Pd20k),                         // not connected
    Gpo(S2(J, 11), Out::High, Rst::PwrOk),                             // WWAN_PWR_EN_2
};

// 148 pads (series 2).
constinit const GPIO_TABLE_ENTRY mGpioBoard33[148] = {
    Nf(S2(A, 0), Mode::Native3, Rst::PwrOk, Term::Pu20k),                // LPC_0 (native3)
    Nf(S2(A, 2), Mode::Native2, Rst::Deep, Term::None),                  // LPC_2 (native2)
    Nf(S2(A, 3), Mode::Native1, Rst::PwrOk, Term::None),                 // LPC_3 (native1)
    Gpo(S2(A, 4), Out::High, Rst::PwrOk),                                // TCH_PNL_RST_N
    Gpo(S2(A, 5), Out::High, Rst::PltRst),                               // CAM_PWR_EN
    Unused(S2(A, 6), Rst::PltRst, Term::Pd20k),                          // not connected
    Unused(S2(A, 7), Rst::PwrOk, Term::None),                            // not connected
    Nf(S2(A, 8), Mode::Native3, Rst::Deep, Term::Native),                // LPC_8 (native3)
    Gpo(S2(A, 9), Out::High, Rst::PltRst),                               // SSD_PWR_EN
    Gpi(S2(A, 10), Route::None, Trig::Level, Rst::Deep, Term::Pu20k),    // LID_SW_N
    Unused(S2(A, 11), Rst::PltRst, Term::None),                          // not connected
    Nf(S2(A, 12), Mode::Native1, Rst::PltRst, Term::Pu20k),              // LPC_12 (native1)
    Gpi(S2(A, 13), Route::None, Trig::Level, Rst::PltRst, Term::None),   // PEN_DET_N
    Unused(S2(A, 14), Rst::Deep, Term::None),                            // not connected
    Unused(S2(A, 15), Rst::Deep, Term::None),                            // not connected
    Gpo(S2(A, 16), Out::Low, Rst::PwrOk),                                // BT_RADIO_DIS_N
    Nf(S2(A, 17), Mode::Native2, Rst::PwrOk, Term::None),                // LPC_17 (native2)
    Nf(S2(A, 18), Mode::Native2, Rst::PltRst, Term::Pu20k),              // LPC_18 (native2)
    Gpo(S2(A, 19), Out::Low, Rst::Deep),                                 // EC_WAKE_N
    Gpi(S2(A, 20), Route::Apic, Trig::Level, Rst::PltRst, Term::Pu20k),  // BOARD_ID0
    Nf(S2(A, 22), Mode::Native2, Rst::PltRst, Term::None),               // LPC_22 (native2)
    Nf(S2(A, 23), Mode::Native1, Rst::PwrOk, Term::Native),              // LPC_23 (native1)
    Gpo(S2(B, 0), Out::High, Rst::PltRst),                               // CRD_RST_N
    Nf(S2(B, 1), Mode::Native1, Rst::PltRst, Term::Pu20k),               // SPI1_1 (native1)
    Gpo(S2(B, 2), Out::Low, Rst::Deep),                                  // AUDIO_AMP_EN
    Unused(S2(B, 3), Rst::PltRst, Term::Pd20k),                          // not connected
    Gpi(S2(B, 4), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),      // BOARD_ID1
    Unused(S2(B, 5), Rst::PwrOk, Term::None),                            // not connected
    Nf(S2(B, 6), Mode::Native2, Rst::PwrOk, Term::Native),               // SPI1_6 (native2)
    Nf(S2(B, 7), Mode::Native2, Rst::Deep, Term::None),                  // SPI1_7 (native2)
    Gpo(S2(B, 8), Out::High, Rst::Deep),                                 // LCD_VDD_EN
    Gpi(S2(B, 9), Route::None, Trig::Level, Rst::PwrOk, Term::Pd20k),    // BOARD_ID2
    GpiInv(S2(B, 10), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pd20k),  // BOARD_ID3
    Nf(S2(B, 11), Mode::Native1, Rst::PwrOk, Term::None),                // SPI1_11 (native1)
    Nf(S2(B, 12), Mode::Native2, Rst::PwrOk, Term::None),                // SPI1_12 (native2)
    Gpo(S2(B, 14), Out::High, Rst::PltRst),                              // KB_BKLT_EN
    Nf(S2(B, 15), Mode::Native1, Rst::Deep, Term::Native),               // SPI1_15 (native1)
    Gpi(S2(B, 16), Route::Apic, Trig::Level, Rst::Deep, Term::None),     // MEM_CFG0
    Gpi(S2(B, 18), Route::Smi, Trig::Edge, Rst::Deep, Term::Pd20k),      // MEM_CFG1
    Gpo(S2(B, 19), Out::High, Rst::PltRst),                              // TPM_RST_N
    Nf(S2(B, 20), Mode::Native3, Rst::PltRst, Term::Pu20k),              // SPI1_20 (native3)
    Unused(S2(B, 21), Rst::PwrOk, Term::None),                           // not connected
    Nf(S2(B, 22), Mode::Native3, Rst::Deep, Term::Native),               // SPI1_22 (native3)
    Unused(S2(B, 23), Rst::PltRst, Term::Pd20k),                         // not connected
    Unused(S2(C, 0), Rst::PltRst, Term::Pd20k),                          // not connected
    Nf(S2(C, 1), Mode::Native1, Rst::Deep, Term::Native),                // SMB_1 (native1)
    Nf(S2(C, 2), Mode::Native1, Rst::PltRst, Term::Native),              // SMB_2 (native1)
    Gpi(S2(C, 3), Route::Apic, Trig::Level, Rst::Deep, Term::Pu20k),     // HP_JACK_DET
    GpiInv(S2(C, 4), Route::Smi, Trig::Edge, Rst::Deep, Term::None),     // DOCK_DET_N
    Gpo(S2(C, 5), Out::High, Rst::PwrOk),                                // FPS_RST_N
    Nf(S2(C, 6), Mode::Native1, Rst::PwrOk, Term::None),                 // SMB_6 (native1)
    Nf(S2(C, 7), Mode::Native3, Rst::PltRst, Term::None),                // SMB_7 (native3)
    Nf(S2(C, 8), Mode::Native3, Rst::PwrOk, Term::Pu20k),                // SMB_8 (native3)
    Nf(S2(C, 9), Mode::Native1, Rst::Deep, Term::Native),                // SMB_9 (native1)
    Unused(S2(C, 11), Rst::Deep, Term::Pd20k),                           // not connected
    Nf(S2(C, 12), Mode::Native3, Rst::PwrOk, Term::Native),              // SMB_12 (native3)
    Unused(S2(C, 14), Rst::Deep, Term::Pd20k),                           // not connected
    Gpo(S2(C, 15), Out::High, Rst::PwrOk),                               // USB_PWR_EN
    Unused(S2(C, 17), Rst::Deep, Term::Pd20k),                           // not connected
    Unused(S2(C, 19), Rst::PwrOk, Term::Pd20k),                          // not connected
    Gpo(S2(C, 20), Out::High, Rst::PwrOk),                               // WWAN_RST_N
    Gpi(S2(C, 21), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),    // TBT_INT_N
    Unused(S2(C, 22), Rst::PwrOk, Term::Pd20k),                          // not connected
    Gpo(S2(C, 23), Out::High, Rst::PltRst),                              // SENSOR_HUB_RST_N
    GpiInv(S2(D, 0), Route::Apic, Trig::Level, Rst::Deep, Term::Pd20k),  // CODEC_INT_N
    Nf(S2(D, 1), Mode::Native2, Rst::Deep, Term::None),                  // I2C_1 (native2)
    Gpo(S2(D, 2), Out::Low, Rst::PwrOk),                                 // CODEC_PWR_EN
    Nf(S2(D, 3), Mode::Native3, Rst::PwrOk, Term::None),                 // I2C_3 (native3)
    Gpo(S2(D, 4), Out::Low, Rst::Deep),                                  // PCIE_SLOT_PERST_N
    Gpo(S2(D, 8), Out::Low, Rst::Deep),                                  // DGPU_PWR_EN
    Unused(S2(D, 9), Rst::PwrOk, Term::None),                            // not connected
    GpiInv(S2(D, 11), Route::Smi, Trig::Edge, Rst::PltRst, Term::None),  // FPS_INT_N
    Nf(S2(D, 12), Mode::Native2, Rst::PwrOk, Term::Pu20k),               // I2C_12 (native2)
    Gpi(S2(D, 13), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),      // SENSOR_HUB_INT_N
    Unused(S2(D, 14), Rst::PltRst, Term::Pd20k),                         // not connected
    Gpo(S2(D, 15), Out::Low, Rst::PwrOk),                                // DGPU_RST_N
    Gpo(S2(D, 16), Out::Low, Rst::PwrOk),                                // M2_SSD_RST_N
    Nf(S2(D, 17), Mode::Native1, Rst::PltRst, Term::None),               // I2C_17 (native1)
    Gpo(S2(D, 18), Out::Low, Rst::Deep),                                 // WLAN_PERST_N
    Gpi(S2(D, 19), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),     // ACC_INT
    Nf(S2(D, 20), Mode::Native2, Rst::PltRst, Term::None),               // I2C_20 (native2)
    Gpi(S2(D, 21), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),    // KB_DET_N
    Gpo(S2(D, 22), Out::High, Rst::PltRst),                              // TBT_FORCE_PWR
    Gpo(S2(D, 23), Out::High, Rst::PltRst),                              // HDMI_HPD_CTRL
    Unused(S2(E, 0), Rst::PwrOk, Term::None),                            // not connected
    Unused(S2(E, 1), Rst::PltRst, Term::Pd20k),                          // not connected
    Gpi(S2(E, 2), Route::Apic, Trig::Level, Rst::Deep, Term::Pu20k),     // AC_PRESENT
    Nf(S2(E, 3), Mode::Native3, Rst::Deep, Term::Pu20k),                 // SATA_3 (native3)
    Gpi(S2(E, 4), Route::None, Trig::Level, Rst::Deep, Term::Pd20k),     // NFC_INT_N
    Gpo(S2(E, 5), Out::High, Rst::PltRst),                               // LED_CHG_N
    Gpi(S2(E, 7), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),       // DGPU_PWROK
    Nf(S2(E, 8), Mode::Native3, Rst::PwrOk, Term::None),                 // SATA_8 (native3)
    Gpo(S2(E, 9), Out::High, Rst::PltRst),                               // LED_PWR_N
    Gpo(S2(E, 10), Out::High, Rst::PltRst),                              // NFC_EN
    Gpo(S2(E, 11), Out::Low, Rst::PltRst),                               // FAN_PWR_EN
    Nf(S2(E, 12), Mode::Native1, Rst::Deep, Term::Native),               // SATA_12 (native1)
    Nf(S2(E, 13), Mode::Native2, Rst::PltRst, Term::None),               // SATA_13 (native2)
    Nf(S2(E, 14), Mode::Native1, Rst::Deep, Term::None),                 // SATA_14 (native1)
    Gpi(S2(E, 15), Route::Smi, Trig::Edge, Rst::PwrOk, Term::None),      // SIM_DET_N
    GpiInv(S2(E, 16), Route::Apic, Trig::Level, Rst::PwrOk, Term::None), // USB_OC_N
    Unused(S2(E, 17), Rst::PltRst, Term::None),                          // not connected
    Gpo(S2(E, 18), Out::High, Rst::PwrOk),                               // SPK_MUTE_N
    Nf(S2(E, 19), Mode::Native2, Rst::PwrOk, Term::None),                // SATA_19 (native2)
    Nf(S2(E, 20), Mode::Native1, Rst::Deep, Term::Pu20k),                // SATA_20 (native1)
    Gpo(S2(E, 21), Out::High, Rst::Deep),                                // PEN_RST_N
    Nf(S2(E, 22), Mode::Native3, Rst::PltRst, Term::Pu20k),              // SATA_22 (native3)
    Nf(S2(E, 23), Mode::Native1, Rst::PwrOk, Term::None),                // SATA_23 (native1)
    GpiInv(S2(F, 0), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),    // TPM_IRQ_N
    Unused(S2(F, 1), Rst::PwrOk, Term::Pd20k),                           // not connected
    Gpo(S2(F, 2), Out::Low, Rst::PltRst),                                // WLAN_RST_N
    Gpo(S2(F, 4), Out::High, Rst::PwrOk),                                // WWAN_PWR_EN
    Nf(S2(F, 5), Mode::Native1, Rst::PltRst, Term::None),                // UART_5 (native1)
    Nf(S2(F, 6), Mode::Native3, Rst::PltRst, Term::None),                // UART_6 (native3)
    Unused(S2(F, 7), Rst::PltRst, Term::None),                           // not connected
    Nf(S2(F, 8), Mode::Native2, Rst::Deep, Term::Pu20k),                 // UART_8 (native2)
    Nf(S2(F, 9), Mode::Native1, Rst::PltRst, Term::Pu20k),               // UART_9 (native1)
    Unused(S2(F, 10), Rst::PwrOk, Term::None),                           // not connected
    Gpi(S2(F, 11), Route::None, Trig::Level, Rst::Deep, Term::Pd20k),    // BAT_ALERT_N
    GpiInv(S2(F, 12), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),   // EC_SCI_N
    Nf(S2(F, 13), Mode::Native2, Rst::Deep, Term::Pu20k),                // UART_13 (native2)
    Unused(S2(F, 14), Rst::PwrOk, Term::None),                           // not connected
    Nf(S2(F, 15), Mode::Native1, Rst::Deep, Term::None),                 // UART_15 (native1)
    GpiInv(S2(F, 16), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pu20k),  // EC_SMI_N
    GpiInv(S2(F, 18), Route::Sci, Trig::Edge, Rst::Deep, Term::None),    // TCH_PNL_INT_N
    Gpo(S2(F, 19), Out::Low, Rst::PwrOk),                                // TCH_PNL_RST_N_2
    Gpi(S2(F, 20), Route::Apic, Trig::Level, Rst::PltRst, Term::None),   // TPAD_INT_N
    Nf(S2(F, 21), Mode::Native2, Rst::PltRst, Term::Native),             // UART_21 (native2)
    Gpi(S2(F, 22), Route::Apic, Trig::Level, Rst::PltRst, Term::None),   // WLAN_WAKE_N
    Unused(S2(F, 23), Rst::PltRst, Term::None),                          // not connected
    Nf(S2(G, 0), Mode::Native1, Rst::PwrOk, Term::Native),               // SD_0 (native1)
    Gpo(S2(G, 1), Out::High, Rst::PwrOk),                                // CAM_PWR_EN_2
    Gpo(S2(G, 2), Out::Low, Rst::Deep),                                  // SSD_PWR_EN_2
    Gpi(S2(G, 3), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),       // WWAN_WAKE_N
    Nf(S2(G, 4), Mode::Native3, Rst::Deep, Term::Native),                // SD_4 (native3)
    Unused(S2(G, 5), Rst::PltRst, Term::Pd20k),                          // not connected
    Unused(S2(G, 7), Rst::PltRst, Term::Pd20k),                          // not connected
    Gpi(S2(J, 0), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),     // SD_CD_N
    Gpo(S2(J, 1), Out::Low, Rst::Deep),                                  // BT_RADIO_DIS_N_2
    Gpi(S2(J, 2), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),      // LID_SW_N_2
    Nf(S2(J, 3), Mode::Native3, Rst::PwrOk, Term::Native),               // DSW_3 (native3)
    Gpo(S2(J, 4), Out::High, Rst::PltRst),                               // EC_WAKE_N_2
    Nf(S2(J, 5), Mode::Native1, Rst::PwrOk, Term::None),                 // DSW_5 (native1)
    Gpi(S2(J, 6), Route::Smi, Trig::Edge, Rst::Deep, Term::None),        // PEN_DET_N_2
    Gpi(S2(J, 7), Route::Smi, Trig::Edge, Rst::PwrOk, Term::None),       // BOARD_ID0_2
    Unused(S2(J, 8), Rst::PwrOk, Term::Pd20k),                           // not connected
    Nf(S2(J, 9), Mode::Native2, Rst::PwrOk, Term::Native),               // DSW_9 (native2)
    Gpo(S2(J, 10), Out::Low, Rst::Deep),                                 // CRD_RST_N_2
    Gpo(S2(J, 11), Out::Low, Rst::PwrOk),                                // AUDIO_AMP_EN_2
};

// 131 pads (series 1).
constinit const GPIO_TABLE_ENTRY mGpioBoard65[131] = {
    Gpo(S1(A, 0), Out::High, Rst::Deep),                                   // LCD_VDD_EN
    Gpi(S1(A, 1), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pu20k),        // BOARD_ID1
    Unused(S1(A, 3), Rst::Deep, Term::Pd20k),                              // not connected
    Gpo(S1(A, 5), Out::Low, Rst::Deep),                                    // KB_BKLT_EN
    GpiInv(S1(A, 7), Route::Smi, Trig::Edge, Rst::Deep, Term::Pd20k),      // BOARD_ID2
    Gpo(S1(A, 14), Out::Low, Rst::PwrOk),                                  // TPM_RST_N
    Nf(S1(A, 15), Mode::Native1, Rst::Deep, Term::None),                   // LPC_15 (native1)
    Nf(S1(A, 16), Mode::Native1, Rst::Deep, Term::Native),                 // LPC_16 (native1)
    Nf(S1(A, 17), Mode::Native3, Rst::PwrOk, Term::None),                  // LPC_17 (native3)
    Gpi(S1(A, 18), Route::Smi, Trig::Edge, Rst::Deep, Term::Pu20k),        // BOARD_ID3
    Gpi(S1(A, 19), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pu20k),       // MEM_CFG0
    Nf(S1(A, 20), Mode::Native1, Rst::PltRst, Term::Native),               // LPC_20 (native1)
    Unused(S1(A, 22), Rst::PltRst, Term::Pd20k),                           // not connected
    Gpi(S1(B, 0), Route::Smi, Trig::Edge, Rst::PwrOk, Term::None),         // MEM_CFG1
    Nf(S1(B, 1), Mode::Native3, Rst::PwrOk, Term::None),                   // SPI1_1 (native3)
    Nf(S1(B, 2), Mode::Native1, Rst::PwrOk, Term::None),                   // SPI1_2 (native1)
    Gpi(S1(B, 5), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),         // HP_JACK_DET
    Unused(S1(B, 6), Rst::Deep, Term::Pd20k),                              // not connected
    Gpo(S1(B, 7), Out::High, Rst::PwrOk),                                  // FPS_RST_N
    Gpo(S1(B, 8), Out::High, Rst::PltRst),                                 // USB_PWR_EN
    Gpi(S1(B, 10), Route::None, Trig::Level, Rst::PwrOk, Term::Pd20k),     // DOCK_DET_N
    Nf(S1(B, 11), Mode::Native1, Rst::PwrOk, Term::Native),                // SPI1_11 (native1)
    Gpi(S1(B, 12), Route::Apic, Trig::Level, Rst::PwrOk, Term::None),      // TBT_INT_N
    Gpo(S1(B, 13), Out::High, Rst::Deep),                                  // WWAN_RST_N
    Nf(S1(B, 15), Mode::Native1, Rst::PwrOk, Term::None),                  // SPI1_15 (native1)
    Nf(S1(B, 17), Mode::Native3, Rst::Deep, Term::Pu20k),                  // SPI1_17 (native3)
    Gpo(S1(B, 20), Out::High, Rst::Deep),                                  // SENSOR_HUB_RST_N
    Nf(S1(B, 21), Mode::Native1, Rst::PltRst, Term::Pu20k),                // SPI1_21 (native1)
    Unused(S1(B, 22), Rst::PltRst, Term::None),                            // not connected
    Gpo(S1(B, 23), Out::Low, Rst::PwrOk),                                  // CODEC_PWR_EN
    Unused(S1(C, 0), Rst::Deep, Term::Pd20k),                              // not connected
    Nf(S1(C, 1), Mode::Native3, Rst::PltRst, Term::None),                  // SMB_1 (native3)
    Gpi(S1(C, 2), Route::Sci, Trig::Edge, Rst::PltRst, Term::None),        // CODEC_INT_N
    Gpo(S1(C, 3), Out::Low, Rst::PwrOk),                                   // PCIE_SLOT_PERST_N
    Gpi(S1(C, 6), Route::Apic, Trig::Level, Rst::Deep, Term::Pu20k),       // FPS_INT_N
    Unused(S1(C, 7), Rst::Deep, Term::None),                               // not connected
    Nf(S1(C, 8), Mode::Native2, Rst::PwrOk, Term::None),                   // SMB_8 (native2)
    Nf(S1(C, 9), Mode::Native3, Rst::PltRst, Term::Native),                // SMB_9 (native3)
    Nf(S1(C, 11), Mode::Native1, Rst::Deep, Term::None),                   // SMB_11 (native1)
    Gpo(S1(C, 12), Out::High, Rst::PltRst),                                // DGPU_PWR_EN
    Nf(S1(C, 14), Mode::Native2, Rst::PwrOk, Term::None),                  // SMB_14 (native2)
    Gpi(S1(C, 15), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k),     // SENSOR_HUB_INT_N
    GpiInv(S1(C, 16), Route::Smi, Trig::Edge, Rst::Deep, Term::Pd20k),     // ACC_INT
    Nf(S1(C, 17), Mode::Native1, Rst::PltRst, Term::Native),               // SMB_17 (native1)
    GpiInv(S1(C, 20), Route::Apic, Trig::Level, Rst::PltRst, Term::Pu20k), // KB_DET_N
    Gpi(S1(C, 21), Route::Smi, Trig::Edge, Rst::Deep, Term::None),         // AC_PRESENT
    Nf(S1(C, 22), Mode::Native3, Rst::PwrOk, Term::Pu20k),                 // SMB_22 (native3)
    Unused(S1(D, 0), Rst::PwrOk, Term::Pd20k),                             // not connected
    Unused(S1(D, 5), Rst::Deep, Term::Pd20k),                              // not connected
    Nf(S1(D, 8), Mode::Native3, Rst::PltRst, Term::None),                  // I2C_8 (native3)
    Unused(S1(D, 11), Rst::PltRst, Term::None),                            // not connected
    Gpo(S1(D, 12), Out::High, Rst::PwrOk),                                 // DGPU_RST_N
    Gpo(S1(D, 14), Out::High, Rst::Deep),                                  // M2_SSD_RST_N
    Unused(S1(D, 15), Rst::PwrOk, Term::Pd20k),                            // not connected
    GpiInv(S1(D, 17), Route::Smi, Trig::Edge, Rst::PwrOk, Term::None),     // NFC_INT_N
    Unused(S1(D, 19), Rst::Deep, Term::None),                              // not connected
    Gpo(S1(D, 20), Out::Low, Rst::PwrOk),                                  // WLAN_PERST_N
    Gpi(S1(D, 21), Route::Apic, Trig::Level, Rst::Deep, Term::None),       // DGPU_PWROK
    Nf(S1(D, 22), Mode::Native1, Rst::Deep, Term::Pu20k),                  // I2C_22 (native1)
    Nf(S1(D, 23), Mode::Native2, Rst::PltRst, Term::Native),               // I2C_23 (native2)
    Unused(S1(E, 0), Rst::PltRst, Term::None),                             // not connected
    Gpi(S1(E, 4), Route::None, Trig::Level, Rst::PwrOk, Term::None),       // SIM_DET_N
    Gpo(S1(E, 5), Out::High, Rst::PwrOk),                                  // TBT_FORCE_PWR
    Gpo(S1(E, 6), Out::High, Rst::PwrOk),                                  // HDMI_HPD_CTRL
    Gpo(S1(E, 7), Out::Low, Rst::PwrOk),                                   // LED_CHG_N
    Gpi(S1(E, 8), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),       // USB_OC_N
    Nf(S1(E, 9), Mode::Native2, Rst::PltRst, Term::None),                  // SATA_9 (native2)
    Unused(S1(E, 12), Rst::PwrOk, Term::Pd20k),                            // not connected
    Gpo(S1(F, 1), Out::Low, Rst::PwrOk),                                   // LED_PWR_N
    Nf(S1(F, 3), Mode::Native1, Rst::Deep, Term::Native),                  // UART_3 (native1)
    Nf(S1(F, 5), Mode::Native1, Rst::PltRst, Term::None),                  // UART_5 (native1)
    Gpo(S1(F, 6), Out::Low, Rst::Deep),                                    // NFC_EN
    Gpi(S1(F, 7), Route::Apic, Trig::Level, Rst::Deep, Term::Pd20k),       // TPM_IRQ_N
    Nf(S1(F, 8), Mode::Native1, Rst::PwrOk, Term::None),                   // UART_8 (native1)
    Gpi(S1(F, 9), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pu20k),       // BAT_ALERT_N
    Nf(S1(F, 10), Mode::Native2, Rst::PltRst, Term::None),                 // UART_10 (native2)
    Gpi(S1(F, 11), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),        // EC_SCI_N
    Gpo(S1(F, 12), Out::Low, Rst::Deep),                                   // FAN_PWR_EN
    Nf(S1(F, 13), Mode::Native2, Rst::PwrOk, Term::None),                  // UART_13 (native2)
    Gpi(S1(F, 14), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),       // EC_SMI_N
    Nf(S1(F, 16), Mode::Native1, Rst::PwrOk, Term::None),                  // UART_16 (native1)
    Gpi(S1(F, 20), Route::None, Trig::Level, Rst::PwrOk, Term::None),      // TCH_PNL_INT_N
    Unused(S1(F, 21), Rst::PwrOk, Term::None),                             // not connected
    Unused(S1(F, 22), Rst::Deep, Term::None),                              // not connected
    Gpo(S1(G, 1), Out::Low, Rst::PltRst),                                  // SPK_MUTE_N
    Nf(S1(G, 2), Mode::Native1, Rst::PwrOk, Term::Pu20k),                  // SD_2 (native1)
    Gpi(S1(G, 3), Route::None, Trig::Level, Rst::PltRst, Term::Pu20k),     // TPAD_INT_N
    Unused(S1(G, 4), Rst::PltRst, Term::None),                             // not connected
    Nf(S1(G, 6), Mode::Native3, Rst::Deep, Term::None),                    // SD_6 (native3)
    Nf(S1(G, 7), Mode::Native3, Rst::PwrOk, Term::None),                   // SD_7 (native3)
    Gpi(S1(G, 8), Route::None, Trig::Level, Rst::Deep, Term::Pu20k),       // WLAN_WAKE_N
    Nf(S1(G, 9), Mode::Native1, Rst::Deep, Term::Native),                  // SD_9 (native1)
    Nf(S1(G, 10), Mode::Native3, Rst::PwrOk, Term::None),                  // SD_10 (native3)
    GpiInv(S1(G, 11), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),    // WWAN_WAKE_N
    Gpi(S1(G, 12), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pd20k),     // SD_CD_N
    Unused(S1(G, 13), Rst::PltRst, Term::Pd20k),                           // not connected
    Nf(S1(G, 15), Mode::Native2, Rst::PltRst, Term::Pu20k),                // SD_15 (native2)
    Gpi(S1(G, 17), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),       // LID_SW_N
    Nf(S1(G, 18), Mode::Native1, Rst::PltRst, Term::Pu20k),                // SD_18 (native1)
    Nf(S1(G, 19), Mode::Native3, Rst::PltRst, Term::None),                 // SD_19 (native3)
    Gpo(S1(G, 20), Out::High, Rst::Deep),                                  // PEN_RST_N
    Nf(S1(G, 21), Mode::Native2, Rst::PwrOk, Term::Pu20k),                 // SD_21 (native2)
    Gpi(S1(G, 23), Route::Sci, Trig::Edge, Rst::Deep, Term::None),         // PEN_DET_N
    Gpo(S1(H, 0), Out::High, Rst::PwrOk),                                  // WLAN_RST_N
    Gpi(S1(H, 4), Route::None, Trig::Level, Rst::Deep, Term::Pu20k),       // BOARD_ID0
    Gpo(S1(H, 5), Out::High, Rst::Deep),                                   // WWAN_PWR_EN
    Nf(S1(H, 6), Mode::Native2, Rst::Deep, Term::None),                    // I2C_6 (native2)
    Nf(S1(H, 8), Mode::Native3, Rst::PwrOk, Term::Native),                 // I2C_8 (native3)
    Nf(S1(H, 9), Mode::Native3, Rst::Deep, Term::Pu20k),                   // I2C_9 (native3)
    Nf(S1(H, 10), Mode::Native1, Rst::PltRst, Term::Pu20k),                // I2C_10 (native1)
    GpiInv(S1(H, 13), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),     // BOARD_ID1_2
    Gpo(S1(H, 14), Out::High, Rst::PwrOk),                                 // TCH_PNL_RST_N
    Gpi(S1(H, 16), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pd20k),      // BOARD_ID2_2
    Unused(S1(H, 17), Rst::Deep, Term::None),                              // not connected
    Nf(S1(H, 19), Mode::Native2, Rst::Deep, Term::None),                   // I2C_19 (native2)
    Unused(S1(H, 20), Rst::PltRst, Term::Pd20k),                           // not connected
    Nf(S1(H, 22), Mode::Native1, Rst::PltRst, Term::None),                 // I2C_22 (native1)
    Gpo(S1(H, 23), Out::Low, Rst::PltRst),                                 // CAM_PWR_EN
    Gpo(S1(I, 1), Out::High, Rst::PwrOk),                                  // SSD_PWR_EN
    Gpi(S1(I, 4), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),        // BOARD_ID3_2
    Gpi(S1(I, 5), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pd20k),       // MEM_CFG0_2
    Gpi(S1(I, 7), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pd20k),      // MEM_CFG1_2
    Nf(S1(I, 9), Mode::Native1, Rst::PwrOk, Term::None),                   // DDP_9 (native1)
    Nf(S1(I, 10), Mode::Native1, Rst::Deep, Term::Native),                 // DDP_10 (native1)
    Nf(S1(J, 1), Mode::Native1, Rst::PltRst, Term::None),                  // DSW_1 (native1)
    Nf(S1(J, 3), Mode::Native2, Rst::Deep, Term::None),                    // DSW_3 (native2)
    Gpo(S1(J, 5), Out::Low, Rst::PltRst),                                  // BT_RADIO_DIS_N
    Nf(S1(J, 7), Mode::Native2, Rst::PltRst, Term::Native),                // DSW_7 (native2)
    Unused(S1(J, 8), Rst::PltRst, Term::Pd20k),                            // not connected
    Nf(S1(J, 9), Mode::Native3, Rst::Deep, Term::Native),                  // DSW_9 (native3)
    GpiInv(S1(J, 10), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),   // HP_JACK_DET_2
};

// 109 pads (series 1).
constinit const GPIO_TABLE_ENTRY mGpioBoard66[109] = {
    Unused(S1(A, 0), Rst::PltRst, Term::None),                          // not connected
    Gpi(S1(A, 1), Route::Smi, Trig::Edge, Rst::PwrOk, Term::None),      // DOCK_DET_N
    Nf(S1(A, 4), Mode::Native3, Rst::Deep, Term::Native),               // LPC_4 (native3)
    Nf(S1(A, 6), Mode::Native1, Rst::PwrOk, Term::None),                // LPC_6 (native1)
    Gpo(S1(A, 8), Out::High, Rst::Deep),                                // EC_WAKE_N
    Gpo(S1(A, 9), Out::Low, Rst::PltRst),                               // CRD_RST_N
    Gpi(S1(A, 10), Route::Smi, Trig::Edge, Rst::PwrOk, Term::None),     // TBT_INT_N
    Nf(S1(A, 12), Mode::Native1, Rst::PwrOk, Term::None),               // LPC_12 (native1)
    Nf(S1(A, 13), Mode::Native2, Rst::PltRst, Term::None),              // LPC_13 (native2)
    Unused(S1(A, 14), Rst::PwrOk, Term::Pd20k),                         // not connected
    Nf(S1(A, 16), Mode::Native2, Rst::PwrOk, Term::None),               // LPC_16 (native2)
    Nf(S1(A, 19), Mode::Native1, Rst::Deep, Term::None),                // LPC_19 (native1)
    Gpo(S1(A, 20), Out::Low, Rst::PltRst),                              // AUDIO_AMP_EN
    Nf(S1(A, 22), Mode::Native3, Rst::PltRst, Term::Pu20k),             // LPC_22 (native3)
    Gpi(S1(A, 23), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),     // CODEC_INT_N
    Gpi(S1(B, 0), Route::Apic, Trig::Level, Rst::PwrOk, Term::None),    // FPS_INT_N
    Unused(S1(B, 1), Rst::PwrOk, Term::None),                           // not connected
    Unused(S1(B, 5), Rst::PltRst, Term::Pd20k),                         // not connected
    Nf(S1(B, 8), Mode::Native3, Rst::PltRst, Term::None),               // SPI1_8 (native3)
    Gpo(S1(B, 9), Out::High, Rst::Deep),                                // LCD_VDD_EN
    Gpi(S1(B, 11), Route::Smi, Trig::Edge, Rst::PwrOk, Term::None),     // SENSOR_HUB_INT_N
    Nf(S1(B, 13), Mode::Native3, Rst::PwrOk, Term::Pu20k),              // SPI1_13 (native3)
    Nf(S1(B, 14), Mode::Native3, Rst::Deep, Term::None),                // SPI1_14 (native3)
    Nf(S1(B, 15), Mode::Native1, Rst::PwrOk, Term::Native),             // SPI1_15 (native1)
    Gpo(S1(B, 17), Out::Low, Rst::PltRst),                              // KB_BKLT_EN
    Unused(S1(B, 18), Rst::PwrOk, Term::None),                          // not connected
    Gpi(S1(B, 19), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pd20k),   // ACC_INT
    Nf(S1(C, 0), Mode::Native1, Rst::PwrOk, Term::None),                // SMB_0 (native1)
    Unused(S1(C, 1), Rst::PwrOk, Term::Pd20k),                          // not connected
    Nf(S1(C, 2), Mode::Native2, Rst::Deep, Term::Native),               // SMB_2 (native2)
    Gpi(S1(C, 3), Route::Apic, Trig::Level, Rst::Deep, Term::Pd20k),    // KB_DET_N
    Gpo(S1(C, 9), Out::High, Rst::Deep),                                // TPM_RST_N
    Gpo(S1(C, 10), Out::High, Rst::Deep),                               // FPS_RST_N
    Unused(S1(C, 13), Rst::PltRst, Term::None),                         // not connected
    Nf(S1(C, 16), Mode::Native1, Rst::PltRst, Term::Pu20k),             // SMB_16 (native1)
    Nf(S1(C, 17), Mode::Native1, Rst::PltRst, Term::None),              // SMB_17 (native1)
    Unused(S1(C, 18), Rst::PltRst, Term::None),                         // not connected
    Nf(S1(C, 19), Mode::Native2, Rst::PltRst, Term::Native),            // SMB_19 (native2)
    Gpi(S1(C, 21), Route::Sci, Trig::Edge, Rst::Deep, Term::None),      // AC_PRESENT
    GpiInv(S1(C, 22), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k), // NFC_INT_N
    Nf(S1(C, 23), Mode::Native1, Rst::PwrOk, Term::Native),             // SMB_23 (native1)
    GpiInv(S1(D, 0), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pu20k), // DGPU_PWROK
    Nf(S1(D, 4), Mode::Native1, Rst::Deep, Term::Pu20k),                // I2C_4 (native1)
    Nf(S1(D, 6), Mode::Native1, Rst::PltRst, Term::Pu20k),              // I2C_6 (native1)
    Gpo(S1(D, 8), Out::High, Rst::Deep),                                // USB_PWR_EN
    Nf(S1(D, 9), Mode::Native2, Rst::PwrOk, Term::Pu20k),               // I2C_9 (native2)
    Nf(S1(D, 10), Mode::Native1, Rst::PwrOk, Term::Native),             // I2C_10 (native1)
    Nf(S1(D, 11), Mode::Native1, Rst::Deep, Term::Native),              // I2C_11 (native1)
    Nf(S1(D, 12), Mode::Native1, Rst::PltRst, Term::Native),            // I2C_12 (native1)
    Gpo(S1(D, 16), Out::Low, Rst::PwrOk),                               // WWAN_RST_N
    Nf(S1(D, 17), Mode::Native1, Rst::PwrOk, Term::None),               // I2C_17 (native1)
    Gpo(S1(D, 20), Out::High, Rst::PltRst),                             // SENSOR_HUB_RST_N
    Unused(S1(D, 21), Rst::PltRst, Term::Pd20k),                        // not connected
    Gpo(S1(D, 22), Out::High, Rst::PwrOk),                              // CODEC_PWR_EN
    Gpo(S1(E, 1), Out::High, Rst::PltRst),                              // PCIE_SLOT_PERST_N
    Gpo(S1(E, 4), Out::High, Rst::PltRst),                              // DGPU_PWR_EN
    Nf(S1(E, 6), Mode::Native1, Rst::PltRst, Term::Native),             // SATA_6 (native1)
    Gpo(S1(E, 7), Out::High, Rst::PwrOk),                               // DGPU_RST_N
    GpiInv(S1(E, 9), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),   // SIM_DET_N
    Gpo(S1(F, 1), Out::Low, Rst::PltRst),                               // M2_SSD_RST_N
    Gpo(S1(F, 3), Out::Low, Rst::Deep),                                 // WLAN_PERST_N
    Nf(S1(F, 4), Mode::Native2, Rst::PwrOk, Term::Pu20k),               // UART_4 (native2)
    Gpi(S1(F, 7), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),    // USB_OC_N
    Nf(S1(F, 8), Mode::Native1, Rst::PwrOk, Term::Pu20k),               // UART_8 (native1)
    Unused(S1(F, 13), Rst::PltRst, Term::Pd20k),                        // not connected
    Nf(S1(F, 14), Mode::Native2, Rst::Deep, Term::Pu20k),               // UART_14 (native2)
    Unused(S1(F, 15), Rst::PltRst, Term::None),                         // not connected
    Gpo(S1(F, 18), Out::High, Rst::Deep),                               // TBT_FORCE_PWR
    Gpi(S1(F, 20), Route::Sci, Trig::Edge, Rst::PltRst, Term::None),    // TPM_IRQ_N
    Unused(S1(F, 23), Rst::PltRst, Term::Pd20k),                        // not connected
    Gpi(S1(G, 0), Route::Sci, Trig::Edge, Rst::Deep, Term::None),       // BAT_ALERT_N
    Nf(S1(G, 2), Mode::Native1, Rst::PwrOk, Term::Pu20k),               // SD_2 (native1)
    Gpo(S1(G, 3), Out::Low, Rst::PltRst),                               // HDMI_HPD_CTRL
    Gpo(S1(G, 4), Out::High, Rst::Deep),                                // LED_CHG_N
    Nf(S1(G, 5), Mode::Native3, Rst::PltRst, Term::Native),             // SD_5 (native3)
    Nf(S1(G, 6), Mode::Native2, Rst::Deep, Term::Native),               // SD_6 (native2)
    Unused(S1(G, 7), Rst::PwrOk, Term::None),                           // not connected
    Nf(S1(G, 8), Mode::Native1, Rst::Deep, Term::None),                 // SD_8 (native1)
    Nf(S1(G, 10), Mode::Native2, Rst::Deep, Term::None),                // SD_10 (native2)
    Gpi(S1(G, 11), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),   // EC_SCI_N
    Gpo(S1(G, 14), Out::Low, Rst::Deep),                                // LED_PWR_N
    Nf(S1(G, 15), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // SD_15 (native1)
    Gpo(S1(G, 17), Out::Low, Rst::PltRst),                              // NFC_EN
    Gpo(S1(G, 20), Out::High, Rst::PwrOk),                              // FAN_PWR_EN
    Nf(S1(G, 21), Mode::Native2, Rst::PltRst, Term::Pu20k),             // SD_21 (native2)
    Gpo(S1(G, 23), Out::High, Rst::Deep),                               // SPK_MUTE_N
    Nf(S1(H, 6), Mode::Native1, Rst::PltRst, Term::Pu20k),              // I2C_6 (native1)
    Gpo(S1(H, 8), Out::Low, Rst::Deep),                                 // PEN_RST_N
    Unused(S1(H, 9), Rst::PltRst, Term::None),                          // not connected
    Nf(S1(H, 10), Mode::Native2, Rst::PltRst, Term::None),              // I2C_10 (native2)
    Gpo(S1(H, 11), Out::Low, Rst::PltRst),                              // WLAN_RST_N
    Gpi(S1(H, 12), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),     // EC_SMI_N
    Nf(S1(H, 13), Mode::Native1, Rst::Deep, Term::Pu20k),               // I2C_13 (native1)
    Gpo(S1(H, 14), Out::Low, Rst::PwrOk),                               // WWAN_PWR_EN
    Gpi(S1(H, 15), Route::None, Trig::Level, Rst::PwrOk, Term::Pd20k),  // TCH_PNL_INT_N
    Gpi(S1(H, 16), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),    // TPAD_INT_N
    Unused(S1(H, 18), Rst::PwrOk, Term::Pd20k),                         // not connected
    Nf(S1(H, 20), Mode::Native1, Rst::PltRst, Term::None),              // I2C_20 (native1)
    Gpo(S1(H, 22), Out::Low, Rst::Deep),                                // TCH_PNL_RST_N
    Gpo(S1(I, 2), Out::High, Rst::PltRst),                              // CAM_PWR_EN
    Gpo(S1(I, 4), Out::High, Rst::PwrOk),                               // SSD_PWR_EN
    Unused(S1(I, 5), Rst::PwrOk, Term::Pd20k),                          // not connected
    Gpo(S1(I, 6), Out::High, Rst::PwrOk),                               // BT_RADIO_DIS_N
    Unused(S1(J, 2), Rst::PwrOk, Term::Pd20k),                          // not connected
    Gpi(S1(J, 5), Route::None, Trig::Level, Rst::PwrOk, Term::Pd20k),   // WLAN_WAKE_N
    Gpi(S1(J, 6), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k),  // WWAN_WAKE_N
    Unused(S1(J, 7), Rst::Deep, Term::Pd20k),                           // not connected
    Gpo(S1(J, 8), Out::Low, Rst::Deep),                                 // EC_WAKE_N_2
    Unused(S1(J, 9), Rst::PltRst, Term::Pd20k),                         // not connected
};

// 196 pads (series 1).
constinit const GPIO_TABLE_ENTRY mGpioBoard66Full[196] = {
    Unused(S1(A, 0), Rst::PwrOk, Term::None),                           // not connected
    Gpo(S1(A, 1), Out::Low, Rst::PwrOk),                                // CRD_RST_N
    Gpo(S1(A, 2), Out::High, Rst::Deep),                                // AUDIO_AMP_EN
    Gpo(S1(A, 3), Out::Low, Rst::PltRst),                               // LCD_VDD_EN
    Nf(S1(A, 4), Mode::Native3, Rst::Deep, Term::None),                 // LPC_4 (native3)
    Gpo(S1(A, 5), Out::High, Rst::PltRst),                              // KB_BKLT_EN
    Gpo(S1(A, 6), Out::Low, Rst::Deep),                                 // TPM_RST_N
    Unused(S1(A, 7), Rst::Deep, Term::Pd20k),                           // not connected
    Gpo(S1(A, 8), Out::Low, Rst::PwrOk),                                // FPS_RST_N
    Unused(S1(A, 9), Rst::PwrOk, Term::None),                           // not connected
    Gpi(S1(A, 10), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),     // SD_CD_N
    Nf(S1(A, 11), Mode::Native3, Rst::PwrOk, Term::None),               // LPC_11 (native3)
    Gpo(S1(A, 12), Out::Low, Rst::PwrOk),                               // USB_PWR_EN
    Gpo(S1(A, 13), Out::High, Rst::Deep),                               // WWAN_RST_N
    Unused(S1(A, 14), Rst::Deep, Term::None),                           // not connected
    Nf(S1(A, 15), Mode::Native3, Rst::PwrOk, Term::None),               // LPC_15 (native3)
    Unused(S1(A, 16), Rst::PwrOk, Term::Pd20k),                         // not connected
    Gpo(S1(A, 17), Out::High, Rst::PltRst),                             // SENSOR_HUB_RST_N
    Gpo(S1(A, 18), Out::High, Rst::PwrOk),                              // CODEC_PWR_EN
    Gpi(S1(A, 19), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),     // LID_SW_N
    Unused(S1(A, 20), Rst::Deep, Term::Pd20k),                          // not connected
    Gpo(S1(A, 21), Out::High, Rst::PltRst),                             // PCIE_SLOT_PERST_N
    Unused(S1(A, 22), Rst::PwrOk, Term::Pd20k),                         // not connected
    Gpi(S1(A, 23), Route::Sci, Trig::Edge, Rst::Deep, Term::None),      // PEN_DET_N
    Unused(S1(B, 0), Rst::PwrOk, Term::None),                           // not connected
    Gpo(S1(B, 1), Out::Low, Rst::PwrOk),                                // DGPU_PWR_EN
    Gpo(S1(B, 2), Out::Low, Rst::PltRst),                               // DGPU_RST_N
    Nf(S1(B, 3), Mode::Native1, Rst::PwrOk, Term::Native),              // SPI1_3 (native1)
    Gpo(S1(B, 4), Out::Low, Rst::Deep),                                 // M2_SSD_RST_N
    Unused(S1(B, 5), Rst::PltRst, Term::Pd20k),                         // not connected
    Gpo(S1(B, 6), Out::High, Rst::PltRst),                              // WLAN_PERST_N
    Gpi(S1(B, 7), Route::None, Trig::Level, Rst::Deep, Term::None),     // BOARD_ID0
    Nf(S1(B, 8), Mode::Native1, Rst::PltRst, Term::None),               // SPI1_8 (native1)
    Nf(S1(B, 10), Mode::Native3, Rst::PwrOk, Term::None),               // SPI1_10 (native3)
    Nf(S1(B, 11), Mode::Native3, Rst::Deep, Term::Native),              // SPI1_11 (native3)
    Nf(S1(B, 12), Mode::Native2, Rst::PwrOk, Term::None),               // SPI1_12 (native2)
    Gpo(S1(B, 13), Out::Low, Rst::Deep),                                // TBT_FORCE_PWR
    Gpi(S1(B, 15), Route::None, Trig::Level, Rst::PwrOk, Term::Pu20k),  // BOARD_ID1
    Nf(S1(B, 16), Mode::Native1, Rst::Deep, Term::Native),              // SPI1_16 (native1)
    Unused(S1(B, 17), Rst::Deep, Term::Pd20k),                          // not connected
    Gpi(S1(B, 18), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pu20k),    // BOARD_ID2
    Unused(S1(B, 19), Rst::Deep, Term::Pd20k),                          // not connected
    Nf(S1(B, 20), Mode::Native1, Rst::PltRst, Term::None),              // SPI1_20 (native1)
    Gpo(S1(B, 21), Out::Low, Rst::Deep),                                // HDMI_HPD_CTRL
    Unused(S1(B, 22), Rst::Deep, Term::Pd20k),                          // not connected
    Nf(S1(B, 23), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // SPI1_23 (native1)
    Nf(S1(C, 0), Mode::Native1, Rst::PltRst, Term::None),               // SMB_0 (native1)
    Unused(S1(C, 1), Rst::PltRst, Term::None),                          // not connected
    Unused(S1(C, 2), Rst::Deep, Term::None),                            // not connected
    Gpo(S1(C, 3), Out::High, Rst::PltRst),                              // LED_CHG_N
    Gpi(S1(C, 4), Route::Apic, Trig::Level, Rst::PltRst, Term::None),   // BOARD_ID3
    Unused(S1(C, 5), Rst::Deep, Term::None),                            // not connected
    Nf(S1(C, 6), Mode::Native1, Rst::Deep, Term::None),                 // SMB_6 (native1)
    Gpo(S1(C, 7), Out::Low, Rst::Deep),                                 // LED_PWR_N
    Gpo(S1(C, 8), Out::High, Rst::PltRst),                              // NFC_EN
    Nf(S1(C, 9), Mode::Native3, Rst::Deep, Term::Pu20k),                // SMB_9 (native3)
    Gpo(S1(C, 10), Out::Low, Rst::PwrOk),                               // FAN_PWR_EN
    Unused(S1(C, 11), Rst::PwrOk, Term::Pd20k),                         // not connected
    Gpo(S1(C, 12), Out::High, Rst::Deep),                               // SPK_MUTE_N
    Nf(S1(C, 13), Mode::Native2, Rst::PwrOk, Term::Pu20k),              // SMB_13 (native2)
    Nf(S1(C, 14), Mode::Native1, Rst::PwrOk, Term::None),               // SMB_14 (native1)
    Nf(S1(C, 15), Mode::Native1, Rst::PwrOk, Term::Native),             // SMB_15 (native1)
    Gpo(S1(C, 17), Out::Low, Rst::PltRst),                              // PEN_RST_N
    Nf(S1(C, 18), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // SMB_18 (native1)
    Nf(S1(C, 19), Mode::Native1, Rst::PltRst, Term::Native),            // SMB_19 (native1)
    Nf(S1(C, 20), Mode::Native3, Rst::PwrOk, Term::None),               // SMB_20 (native3)
    Gpo(S1(C, 21), Out::High, Rst::PltRst),                             // WLAN_RST_N
    Nf(S1(C, 22), Mode::Native1, Rst::PwrOk, Term::None),               // SMB_22 (native1)
    Gpi(S1(C, 23), Route::None, Trig::Level, Rst::PltRst, Term::None),  // MEM_CFG0
    Gpi(S1(D, 0), Route::Apic, Trig::Level, Rst::Deep, Term::Pd20k),    // MEM_CFG1
    Unused(S1(D, 1), Rst::PltRst, Term::Pd20k),                         // not connected
    Gpi(S1(D, 2), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pd20k),   // HP_JACK_DET
    Gpo(S1(D, 3), Out::High, Rst::PwrOk),                               // WWAN_PWR_EN
    GpiInv(S1(D, 4), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),   // DOCK_DET_N
    Nf(S1(D, 5), Mode::Native2, Rst::Deep, Term::None),                 // I2C_5 (native2)
    Unused(S1(D, 6), Rst::PwrOk, Term::None),                           // not connected
    Unused(S1(D, 7), Rst::Deep, Term::Pd20k),                           // not connected
    Gpo(S1(D, 8), Out::High, Rst::Deep),                                // TCH_PNL_RST_N
    Gpo(S1(D, 9), Out::Low, Rst::PwrOk),                                // CAM_PWR_EN
    Nf(S1(D, 10), Mode::Native1, Rst::PltRst, Term::None),              // I2C_10 (native1)
    Unused(S1(D, 11), Rst::Deep, Term::Pd20k),                          // not connected
    Nf(S1(D, 12), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // I2C_12 (native1)
    Unused(S1(D, 13), Rst::Deep, Term::Pd20k),                          // not connected
    Gpo(S1(D, 14), Out::Low, Rst::PwrOk),                               // SSD_PWR_EN
    Nf(S1(D, 15), Mode::Native1, Rst::Deep, Term::Native),              // I2C_15 (native1)
    Nf(S1(D, 16), Mode::Native2, Rst::PwrOk, Term::None),               // I2C_16 (native2)
    Unused(S1(D, 17), Rst::PwrOk, Term::Pd20k),                         // not connected
    Nf(S1(D, 18), Mode::Native3, Rst::PwrOk, Term::Pu20k),              // I2C_18 (native3)
    Gpo(S1(D, 19), Out::High, Rst::PwrOk),                              // BT_RADIO_DIS_N
    Unused(S1(D, 20), Rst::PwrOk, Term::Pd20k),                         // not connected
    Nf(S1(D, 21), Mode::Native3, Rst::Deep, Term::Pu20k),               // I2C_21 (native3)
    Gpi(S1(D, 22), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),     // TBT_INT_N
    Nf(S1(D, 23), Mode::Native3, Rst::Deep, Term::Native),              // I2C_23 (native3)
    Nf(S1(E, 0), Mode::Native2, Rst::PwrOk, Term::None),                // SATA_0 (native2)
    Unused(S1(E, 1), Rst::PltRst, Term::Pd20k),                         // not connected
    Nf(S1(E, 2), Mode::Native2, Rst::PltRst, Term::None),               // SATA_2 (native2)
    Gpo(S1(E, 3), Out::Low, Rst::PltRst),                               // EC_WAKE_N
    Gpo(S1(E, 4), Out::Low, Rst::PwrOk),                                // CRD_RST_N_2
    Nf(S1(E, 5), Mode::Native1, Rst::PltRst, Term::Pu20k),              // SATA_5 (native1)
    Unused(S1(E, 6), Rst::Deep, Term::Pd20k),                           // not connected
    Gpi(S1(E, 7), Route::None, Trig::Level, Rst::PltRst, Term::None),   // CODEC_INT_N
    Nf(S1(E, 8), Mode::Native3, Rst::PwrOk, Term::None),                // SATA_8 (native3)
    Nf(S1(E, 9), Mode::Native1, Rst::PltRst, Term::Native),             // SATA_9 (native1)
    Nf(S1(E, 10), Mode::Native1, Rst::PwrOk, Term::None),               // SATA_10 (native1)
    Nf(S1(E, 11), Mode::Native2, Rst::PltRst, Term::Native),            // SATA_11 (native2)
    Nf(S1(E, 12), Mode::Native3, Rst::PltRst, Term::Pu20k),             // SATA_12 (native3)
    Nf(S1(F, 0), Mode::Native1, Rst::Deep, Term::Pu20k),                // UART_0 (native1)
    Unused(S1(F, 1), Rst::Deep, Term::None),                            // not connected
    Nf(S1(F, 2), Mode::Native1, Rst::Deep, Term::None),                 // UART_2 (native1)
    Gpo(S1(F, 3), Out::Low, Rst::Deep),                                 // AUDIO_AMP_EN_2
    Gpi(S1(F, 4), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pu20k),     // FPS_INT_N
    Nf(S1(F, 5), Mode::Native1, Rst::PltRst, Term::Native),             // UART_5 (native1)
    Gpo(S1(F, 6), Out::Low, Rst::PwrOk),                                // LCD_VDD_EN_2
    Gpi(S1(F, 7), Route::Smi, Trig::Edge, Rst::Deep, Term::Pd20k),      // SENSOR_HUB_INT_N
    Nf(S1(F, 8), Mode::Native1, Rst::PltRst, Term::None),               // UART_8 (native1)
    Nf(S1(F, 9), Mode::Native1, Rst::Deep, Term::Pu20k),                // UART_9 (native1)
    Unused(S1(F, 10), Rst::Deep, Term::Pd20k),                          // not connected
    Gpi(S1(F, 11), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k),  // ACC_INT
    Nf(S1(F, 12), Mode::Native3, Rst::PltRst, Term::Native),            // UART_12 (native3)
    Gpo(S1(F, 14), Out::High, Rst::Deep),                               // KB_BKLT_EN_2
    Nf(S1(F, 15), Mode::Native2, Rst::PltRst, Term::Native),            // UART_15 (native2)
    Unused(S1(F, 16), Rst::PwrOk, Term::Pd20k),                         // not connected
    Gpo(S1(F, 17), Out::High, Rst::PwrOk),                              // TPM_RST_N_2
    Nf(S1(F, 18), Mode::Native3, Rst::Deep, Term::Native),              // UART_18 (native3)
    Nf(S1(F, 19), Mode::Native3, Rst::PltRst, Term::None),              // UART_19 (native3)
    Gpo(S1(F, 20), Out::High, Rst::PltRst),                             // FPS_RST_N_2
    Gpo(S1(F, 21), Out::Low, Rst::PltRst),                              // USB_PWR_EN_2
    GpiInv(S1(F, 22), Route::Sci, Trig::Edge, Rst::PltRst, Term::None), // KB_DET_N
    Nf(S1(F, 23), Mode::Native1, Rst::Deep, Term::Pu20k),               // UART_23 (native1)
    Unused(S1(G, 0), Rst::Deep, Term::None),                            // not connected
    Nf(S1(G, 1), Mode::Native1, Rst::Deep, Term::None),                 // SD_1 (native1)
    Nf(S1(G, 2), Mode::Native3, Rst::PwrOk, Term::None),                // SD_2 (native3)
    Gpo(S1(G, 3), Out::Low, Rst::PwrOk),                                // WWAN_RST_N_2
    Gpo(S1(G, 4), Out::High, Rst::PwrOk),                               // SENSOR_HUB_RST_N_2
    Unused(S1(G, 5), Rst::PltRst, Term::Pd20k),                         // not connected
    Nf(S1(G, 6), Mode::Native1, Rst::PltRst, Term::None),               // SD_6 (native1)
    Unused(S1(G, 7), Rst::Deep, Term::None),                            // not connected
    Nf(S1(G, 8), Mode::Native3, Rst::PltRst, Term::None),               // SD_8 (native3)
    Gpo(S1(G, 9), Out::Low, Rst::Deep),                                 // CODEC_PWR_EN_2
    Nf(S1(G, 10), Mode::Native3, Rst::Deep, Term::None),                // SD_10 (native3)
    Nf(S1(G, 11), Mode::Native1, Rst::Deep, Term::None),                // SD_11 (native1)
    Nf(S1(G, 12), Mode::Native3, Rst::PwrOk, Term::None),               // SD_12 (native3)
    Unused(S1(G, 13), Rst::PwrOk, Term::None),                          // not connected
    Gpi(S1(G, 14), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pd20k),    // AC_PRESENT
    Unused(S1(G, 15), Rst::PltRst, Term::None),                         // not connected
    Nf(S1(G, 16), Mode::Native2, Rst::Deep, Term::Pu20k),               // SD_16 (native2)
    Gpo(S1(G, 17), Out::Low, Rst::PwrOk),                               // PCIE_SLOT_PERST_N_2
    Gpo(S1(G, 18), Out::Low, Rst::PwrOk),                               // DGPU_PWR_EN_2
    Gpo(S1(G, 19), Out::Low, Rst::PltRst),                              // DGPU_RST_N_2
    Nf(S1(G, 20), Mode::Native3, Rst::Deep, Term::None),                // SD_20 (native3)
    Nf(S1(G, 21), Mode::Native3, Rst::PltRst, Term::Native),            // SD_21 (native3)
    GpiInv(S1(G, 22), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),  // NFC_INT_N
    Nf(S1(G, 23), Mode::Native1, Rst::PwrOk, Term::Native),             // SD_23 (native1)
    Unused(S1(H, 0), Rst::PltRst, Term::None),                          // not connected
    Nf(S1(H, 1), Mode::Native2, Rst::PwrOk, Term::Pu20k),               // I2C_1 (native2)
    Gpi(S1(H, 2), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),      // DGPU_PWROK
    Gpo(S1(H, 3), Out::Low, Rst::PwrOk),                                // M2_SSD_RST_N_2
    Gpo(S1(H, 4), Out::Low, Rst::PltRst),                               // WLAN_PERST_N_2
    Unused(S1(H, 5), Rst::Deep, Term::Pd20k),                           // not connected
    Nf(S1(H, 7), Mode::Native1, Rst::PwrOk, Term::None),                // I2C_7 (native1)
    Unused(S1(H, 8), Rst::PwrOk, Term::Pd20k),                          // not connected
    Nf(S1(H, 9), Mode::Native2, Rst::PwrOk, Term::Native),              // I2C_9 (native2)
    Unused(S1(H, 10), Rst::PwrOk, Term::Pd20k),                         // not connected
    Gpi(S1(H, 11), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pd20k),    // SIM_DET_N
    Gpo(S1(H, 12), Out::High, Rst::Deep),                               // TBT_FORCE_PWR_2
    Nf(S1(H, 13), Mode::Native1, Rst::PwrOk, Term::None),               // I2C_13 (native1)
    Nf(S1(H, 14), Mode::Native3, Rst::PwrOk, Term::Native),             // I2C_14 (native3)
    Nf(S1(H, 15), Mode::Native1, Rst::PltRst, Term::Pu20k),             // I2C_15 (native1)
    Unused(S1(H, 16), Rst::PwrOk, Term::Pd20k),                         // not connected
    Unused(S1(H, 17), Rst::PwrOk, Term::Pd20k),                         // not connected
    Nf(S1(H, 18), Mode::Native2, Rst::Deep, Term::Native),              // I2C_18 (native2)
    Gpo(S1(H, 19), Out::High, Rst::PltRst),                             // HDMI_HPD_CTRL_2
    Gpi(S1(H, 21), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k),  // USB_OC_N
    Gpi(S1(H, 23), Route::None, Trig::Level, Rst::Deep, Term::Pd20k),   // TPM_IRQ_N
    Nf(S1(I, 0), Mode::Native3, Rst::Deep, Term::Pu20k),                // DDP_0 (native3)
    Gpo(S1(I, 1), Out::Low, Rst::PltRst),                               // LED_CHG_N_2
    Nf(S1(I, 2), Mode::Native1, Rst::PwrOk, Term::None),                // DDP_2 (native1)
    Nf(S1(I, 3), Mode::Native3, Rst::PwrOk, Term::None),                // DDP_3 (native3)
    Gpo(S1(I, 4), Out::Low, Rst::PltRst),                               // LED_PWR_N_2
    Nf(S1(I, 5), Mode::Native1, Rst::PwrOk, Term::None),                // DDP_5 (native1)
    Nf(S1(I, 6), Mode::Native1, Rst::PltRst, Term::None),               // DDP_6 (native1)
    Gpo(S1(I, 7), Out::Low, Rst::PltRst),                               // NFC_EN_2
    Gpi(S1(I, 8), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),    // BAT_ALERT_N
    Gpi(S1(I, 9), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),      // EC_SCI_N
    Nf(S1(I, 10), Mode::Native1, Rst::Deep, Term::Pu20k),               // DDP_10 (native1)
    Nf(S1(J, 0), Mode::Native1, Rst::PwrOk, Term::Native),              // DSW_0 (native1)
    Gpi(S1(J, 1), Route::Apic, Trig::Level, Rst::PltRst, Term::Pu20k),  // EC_SMI_N
    Unused(S1(J, 2), Rst::Deep, Term::Pd20k),                           // not connected
    Gpo(S1(J, 3), Out::Low, Rst::Deep),                                 // FAN_PWR_EN_2
    Nf(S1(J, 4), Mode::Native1, Rst::Deep, Term::Pu20k),                // DSW_4 (native1)
    Nf(S1(J, 5), Mode::Native2, Rst::Deep, Term::None),                 // DSW_5 (native2)
    Gpo(S1(J, 6), Out::Low, Rst::Deep),                                 // SPK_MUTE_N_2
    Gpi(S1(J, 8), Route::Apic, Trig::Level, Rst::Deep, Term::Pu20k),    // TCH_PNL_INT_N
    Gpi(S1(J, 9), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),      // TPAD_INT_N
    Gpi(S1(J, 10), Route::Apic, Trig::Level, Rst::PltRst, Term::None),  // WLAN_WAKE_N
    Nf(S1(J, 11), Mode::Native3, Rst::PltRst, Term::None),              // DSW_11 (native3)
};

// 29 pads (series 1).
constinit const GPIO_TABLE_ENTRY mGpioBoard66Second[29] = {
    Unused(S1(A, 4), Rst::PwrOk, Term::None),                          // not connected
    Gpo(S1(A, 7), Out::High, Rst::Deep),                               // PEN_RST_N
    Nf(S1(A, 9), Mode::Native2, Rst::PltRst, Term::Native),            // LPC_9 (native2)
    Gpi(S1(A, 13), Route::Apic, Trig::Level, Rst::Deep, Term::None),   // WWAN_WAKE_N
    Nf(S1(A, 21), Mode::Native1, Rst::PltRst, Term::None),             // LPC_21 (native1)
    Nf(S1(A, 22), Mode::Native3, Rst::Deep, Term::None),               // LPC_22 (native3)
    Nf(S1(B, 16), Mode::Native3, Rst::PwrOk, Term::Pu20k),             // SPI1_16 (native3)
    Gpo(S1(C, 9), Out::Low, Rst::Deep),                                // WLAN_RST_N
    Gpo(S1(C, 12), Out::High, Rst::PltRst),                            // WWAN_PWR_EN
    Nf(S1(C, 18), Mode::Native3, Rst::PltRst, Term::Pu20k),            // SMB_18 (native3)
    Nf(S1(C, 22), Mode::Native2, Rst::PltRst, Term::None),             // SMB_22 (native2)
    Gpi(S1(D, 3), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pu20k),   // SD_CD_N
    Gpo(S1(D, 21), Out::Low, Rst::PltRst),                             // TCH_PNL_RST_N
    Gpo(S1(D, 22), Out::Low, Rst::PwrOk),                              // CAM_PWR_EN
    Nf(S1(E, 4), Mode::Native2, Rst::PltRst, Term::Native),            // SATA_4 (native2)
    Gpi(S1(F, 6), Route::Apic, Trig::Level, Rst::PltRst, Term::None),  // LID_SW_N
    Gpi(S1(F, 15), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),  // PEN_DET_N
    Gpo(S1(G, 4), Out::High, Rst::PwrOk),                              // SSD_PWR_EN
    GpiInv(S1(G, 9), Route::Sci, Trig::Edge, Rst::PltRst, Term::None), // BOARD_ID0
    Gpo(S1(G, 16), Out::Low, Rst::Deep),                               // BT_RADIO_DIS_N
    Nf(S1(G, 18), Mode::Native1, Rst::PltRst, Term::Pu20k),            // SD_18 (native1)
    Nf(S1(H, 2), Mode::Native3, Rst::PltRst, Term::Native),            // I2C_2 (native3)
    Gpo(S1(H, 9), Out::High, Rst::PltRst),                             // EC_WAKE_N
    Gpo(S1(H, 18), Out::High, Rst::Deep),                              // CRD_RST_N
    Unused(S1(H, 19), Rst::PwrOk, Term::None),                         // not connected
    Nf(S1(H, 22), Mode::Native2, Rst::Deep, Term::None),               // I2C_22 (native2)
    Nf(S1(J, 4), Mode::Native1, Rst::PwrOk, Term::None),               // DSW_4 (native1)
    Nf(S1(J, 6), Mode::Native3, Rst::PwrOk, Term::None),               // DSW_6 (native3)
    Nf(S1(J, 11), Mode::Native1, Rst::PltRst, Term::None),             // DSW_11 (native1)
};

// 63 pads (series 1).
constinit const GPIO_TABLE_ENTRY mGpioBoard73[63] = {
    Nf(S1(A, 3), Mode::Native1, Rst::Deep, Term::None),                    // LPC_3 (native1)
    Gpo(S1(A, 17), Out::Low, Rst::PltRst),                                 // AUDIO_AMP_EN
    Gpo(S1(A, 18), Out::Low, Rst::PltRst),                                 // LCD_VDD_EN
    Gpo(S1(A, 21), Out::Low, Rst::PltRst),                                 // KB_BKLT_EN
    GpiInv(S1(A, 23), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pd20k),   // BOARD_ID1
    Gpo(S1(B, 1), Out::Low, Rst::PwrOk),                                   // TPM_RST_N
    Nf(S1(B, 3), Mode::Native1, Rst::Deep, Term::None),                    // SPI1_3 (native1)
    Gpo(S1(B, 4), Out::Low, Rst::PltRst),                                  // FPS_RST_N
    Gpi(S1(B, 15), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),       // BOARD_ID2
    Nf(S1(B, 17), Mode::Native1, Rst::PltRst, Term::None),                 // SPI1_17 (native1)
    Gpi(S1(B, 18), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),        // BOARD_ID3
    Nf(S1(B, 20), Mode::Native2, Rst::PwrOk, Term::None),                  // SPI1_20 (native2)
    Nf(S1(B, 23), Mode::Native3, Rst::PwrOk, Term::Native),                // SPI1_23 (native3)
    Gpo(S1(C, 4), Out::Low, Rst::PwrOk),                                   // USB_PWR_EN
    Unused(S1(C, 7), Rst::Deep, Term::None),                               // not connected
    Nf(S1(C, 9), Mode::Native2, Rst::PltRst, Term::Pu20k),                 // SMB_9 (native2)
    Nf(S1(C, 10), Mode::Native1, Rst::Deep, Term::None),                   // SMB_10 (native1)
    Unused(S1(C, 15), Rst::PwrOk, Term::Pd20k),                            // not connected
    Nf(S1(C, 18), Mode::Native3, Rst::PltRst, Term::Native),               // SMB_18 (native3)
    Unused(S1(C, 20), Rst::PwrOk, Term::None),                             // not connected
    Gpi(S1(C, 22), Route::Apic, Trig::Level, Rst::PltRst, Term::Pd20k),    // MEM_CFG0
    Nf(S1(D, 1), Mode::Native3, Rst::PltRst, Term::Native),                // I2C_1 (native3)
    Nf(S1(D, 4), Mode::Native1, Rst::Deep, Term::None),                    // I2C_4 (native1)
    Gpo(S1(D, 6), Out::High, Rst::Deep),                                   // WWAN_RST_N
    Nf(S1(D, 14), Mode::Native3, Rst::PwrOk, Term::Pu20k),                 // I2C_14 (native3)
    Nf(S1(D, 15), Mode::Native2, Rst::PltRst, Term::None),                 // I2C_15 (native2)
    Gpo(S1(D, 17), Out::High, Rst::PltRst),                                // SENSOR_HUB_RST_N
    Gpi(S1(D, 19), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),        // MEM_CFG1
    Nf(S1(E, 1), Mode::Native2, Rst::PltRst, Term::None),                  // SATA_1 (native2)
    Nf(S1(E, 6), Mode::Native3, Rst::PltRst, Term::Pu20k),                 // SATA_6 (native3)
    Gpo(S1(E, 11), Out::Low, Rst::PltRst),                                 // CODEC_PWR_EN
    Nf(S1(F, 7), Mode::Native3, Rst::Deep, Term::None),                    // UART_7 (native3)
    Gpi(S1(F, 9), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),         // HP_JACK_DET
    Nf(S1(F, 11), Mode::Native2, Rst::PltRst, Term::None),                 // UART_11 (native2)
    Nf(S1(F, 13), Mode::Native3, Rst::PltRst, Term::None),                 // UART_13 (native3)
    GpiInv(S1(F, 14), Route::Apic, Trig::Level, Rst::PltRst, Term::Pu20k), // DOCK_DET_N
    Nf(S1(F, 15), Mode::Native3, Rst::Deep, Term::None),                   // UART_15 (native3)
    Nf(S1(F, 20), Mode::Native1, Rst::PltRst, Term::Pu20k),                // UART_20 (native1)
    Nf(S1(G, 1), Mode::Native1, Rst::Deep, Term::None),                    // SD_1 (native1)
    Gpi(S1(G, 3), Route::Smi, Trig::Edge, Rst::PltRst, Term::None),        // TBT_INT_N
    Gpo(S1(G, 9), Out::Low, Rst::PwrOk),                                   // PCIE_SLOT_PERST_N
    Nf(S1(G, 11), Mode::Native3, Rst::PwrOk, Term::None),                  // SD_11 (native3)
    Nf(S1(G, 14), Mode::Native1, Rst::PltRst, Term::Pu20k),                // SD_14 (native1)
    Gpo(S1(G, 15), Out::High, Rst::Deep),                                  // DGPU_PWR_EN
    Gpo(S1(G, 16), Out::High, Rst::Deep),                                  // DGPU_RST_N
    Gpo(S1(G, 18), Out::Low, Rst::PwrOk),                                  // M2_SSD_RST_N
    Nf(S1(G, 21), Mode::Native2, Rst::Deep, Term::None),                   // SD_21 (native2)
    Gpo(S1(H, 1), Out::Low, Rst::Deep),                                    // WLAN_PERST_N
    Nf(S1(H, 3), Mode::Native1, Rst::PwrOk, Term::None),                   // I2C_3 (native1)
    Unused(S1(H, 8), Rst::PltRst, Term::Pd20k),                            // not connected
    Nf(S1(H, 9), Mode::Native1, Rst::Deep, Term::None),                    // I2C_9 (native1)
    Nf(S1(H, 11), Mode::Native2, Rst::PwrOk, Term::Pu20k),                 // I2C_11 (native2)
    Nf(S1(H, 12), Mode::Native1, Rst::PwrOk, Term::None),                  // I2C_12 (native1)
    Gpi(S1(H, 13), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k),     // CODEC_INT_N
    Gpo(S1(H, 16), Out::Low, Rst::PltRst),                                 // TBT_FORCE_PWR
    Nf(S1(H, 19), Mode::Native3, Rst::PltRst, Term::Pu20k),                // I2C_19 (native3)
    Gpi(S1(H, 22), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),        // FPS_INT_N
    Nf(S1(I, 0), Mode::Native1, Rst::PltRst, Term::Native),                // DDP_0 (native1)
    Gpo(S1(I, 5), Out::High, Rst::Deep),                                   // HDMI_HPD_CTRL
    Nf(S1(J, 3), Mode::Native1, Rst::PwrOk, Term::None),                   // DSW_3 (native1)
    Gpi(S1(J, 4), Route::Apic, Trig::Level, Rst::Deep, Term::Pu20k),       // SENSOR_HUB_INT_N
    Gpi(S1(J, 9), Route::Apic, Trig::Level, Rst::PltRst, Term::Pd20k),     // ACC_INT
    Gpo(S1(J, 10), Out::Low, Rst::PwrOk),                                  // LED_CHG_N
};

// 82 pads (series 1).
constinit const GPIO_TABLE_ENTRY mGpioBoard80[82] = {
    Gpo(S1(A, 2), Out::Low, Rst::PltRst),                              // LED_PWR_N
    Nf(S1(A, 4), Mode::Native3, Rst::PltRst, Term::None),              // LPC_4 (native3)
    Gpi(S1(A, 5), Route::None, Trig::Level, Rst::PltRst, Term::Pu20k), // KB_DET_N
    Nf(S1(A, 7), Mode::Native1, Rst::Deep, Term::None),                // LPC_7 (native1)
    Nf(S1(A, 8), Mode::Native3, Rst::PltRst, Term::None),              // LPC_8 (native3)
    Nf(S1(A, 12), Mode::Native2, Rst::PwrOk, Term::Native),            // LPC_12 (native2)
    Nf(S1(A, 21), Mode::Native3, Rst::PwrOk, Term::None),              // LPC_21 (native3)
    Gpo(S1(A, 22), Out::High, Rst::PltRst),                            // NFC_EN
    Nf(S1(B, 1), Mode::Native2, Rst::PltRst, Term::None),              // SPI1_1 (native2)
    Gpi(S1(B, 2), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k),  // AC_PRESENT
    Gpi(S1(B, 5), Route::None, Trig::Level, Rst::PltRst, Term::None),  // NFC_INT_N
    Nf(S1(B, 6), Mode::Native3, Rst::PltRst, Term::None),              // SPI1_6 (native3)
    Gpi(S1(B, 7), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),     // DGPU_PWROK
    Gpo(S1(B, 8), Out::High, Rst::Deep),                               // FAN_PWR_EN
    Nf(S1(B, 10), Mode::Native3, Rst::Deep, Term::Native),             // SPI1_10 (native3)
    Nf(S1(B, 13), Mode::Native3, Rst::PltRst, Term::Native),           // SPI1_13 (native3)
    Unused(S1(B, 15), Rst::Deep, Term::None),                          // not connected
    Gpo(S1(B, 18), Out::Low, Rst::PwrOk),                              // SPK_MUTE_N
    Nf(S1(C, 1), Mode::Native2, Rst::PltRst, Term::None),              // SMB_1 (native2)
    Nf(S1(C, 3), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // SMB_3 (native1)
    Gpi(S1(C, 4), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k),  // SIM_DET_N
    Nf(S1(C, 5), Mode::Native1, Rst::PltRst, Term::None),              // SMB_5 (native1)
    Nf(S1(C, 10), Mode::Native1, Rst::PwrOk, Term::Native),            // SMB_10 (native1)
    Gpo(S1(C, 11), Out::Low, Rst::PwrOk),                              // PEN_RST_N
    Gpi(S1(C, 12), Route::None, Trig::Level, Rst::PwrOk, Term::Pd20k), // USB_OC_N
    Nf(S1(C, 13), Mode::Native1, Rst::PltRst, Term::Pu20k),            // SMB_13 (native1)
    Nf(S1(C, 16), Mode::Native1, Rst::PltRst, Term::Pu20k),            // SMB_16 (native1)
    Unused(S1(C, 17), Rst::Deep, Term::None),                          // not connected
    Nf(S1(C, 18), Mode::Native2, Rst::PltRst, Term::Pu20k),            // SMB_18 (native2)
    Nf(S1(C, 20), Mode::Native2, Rst::PltRst, Term::None),             // SMB_20 (native2)
    Gpo(S1(C, 22), Out::High, Rst::Deep),                              // WLAN_RST_N
    Nf(S1(D, 0), Mode::Native2, Rst::PwrOk, Term::Native),             // I2C_0 (native2)
    Gpo(S1(D, 1), Out::Low, Rst::PwrOk),                               // WWAN_PWR_EN
    Nf(S1(D, 2), Mode::Native1, Rst::Deep, Term::None),                // I2C_2 (native1)
    Gpi(S1(D, 3), Route::Apic, Trig::Level, Rst::PltRst, Term::Pu20k), // TPM_IRQ_N
    Unused(S1(D, 12), Rst::Deep, Term::Pd20k),                         // not connected
    Nf(S1(D, 13), Mode::Native1, Rst::PltRst, Term::Pu20k),            // I2C_13 (native1)
    Gpo(S1(D, 14), Out::High, Rst::PltRst),                            // TCH_PNL_RST_N
    Gpi(S1(D, 20), Route::Apic, Trig::Level, Rst::Deep, Term::Pu20k),  // BAT_ALERT_N
    Gpo(S1(E, 4), Out::High, Rst::PltRst),                             // CAM_PWR_EN
    Nf(S1(E, 5), Mode::Native1, Rst::PltRst, Term::Native),            // SATA_5 (native1)
    Nf(S1(E, 10), Mode::Native2, Rst::Deep, Term::None),               // SATA_10 (native2)
    Unused(S1(E, 11), Rst::PwrOk, Term::None),                         // not connected
    Nf(S1(F, 1), Mode::Native1, Rst::Deep, Term::Pu20k),               // UART_1 (native1)
    Gpi(S1(F, 6), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pd20k),  // EC_SCI_N
    Gpo(S1(F, 7), Out::High, Rst::PltRst),                             // SSD_PWR_EN
    Gpi(S1(F, 8), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),     // EC_SMI_N
    Gpo(S1(F, 11), Out::High, Rst::PwrOk),                             // BT_RADIO_DIS_N
    Gpi(S1(F, 12), Route::Apic, Trig::Level, Rst::Deep, Term::None),   // TCH_PNL_INT_N
    Gpo(S1(F, 14), Out::Low, Rst::Deep),                               // EC_WAKE_N
    Nf(S1(F, 15), Mode::Native2, Rst::Deep, Term::None),               // UART_15 (native2)
    Gpo(S1(F, 16), Out::Low, Rst::Deep),                               // CRD_RST_N
    Gpi(S1(F, 19), Route::Smi, Trig::Edge, Rst::PwrOk, Term::None),    // TPAD_INT_N
    Gpo(S1(F, 20), Out::High, Rst::Deep),                              // AUDIO_AMP_EN
    Nf(S1(G, 1), Mode::Native3, Rst::PwrOk, Term::Pu20k),              // SD_1 (native3)
    Nf(S1(G, 4), Mode::Native3, Rst::PltRst, Term::Pu20k),             // SD_4 (native3)
    Nf(S1(G, 8), Mode::Native1, Rst::PwrOk, Term::None),               // SD_8 (native1)
    Gpo(S1(G, 11), Out::High, Rst::PltRst),                            // LCD_VDD_EN
    Nf(S1(G, 16), Mode::Native3, Rst::PltRst, Term::None),             // SD_16 (native3)
    Unused(S1(G, 17), Rst::PltRst, Term::Pd20k),                       // not connected
    Nf(S1(G, 18), Mode::Native1, Rst::PwrOk, Term::None),              // SD_18 (native1)
    Nf(S1(G, 20), Mode::Native3, Rst::PwrOk, Term::Native),            // SD_20 (native3)
    Nf(S1(H, 0), Mode::Native1, Rst::PwrOk, Term::Native),             // I2C_0 (native1)
    Unused(S1(H, 11), Rst::Deep, Term::None),                          // not connected
    Gpo(S1(H, 12), Out::Low, Rst::PltRst),                             // KB_BKLT_EN
    Gpo(S1(H, 14), Out::High, Rst::PltRst),                            // TPM_RST_N
    Gpi(S1(H, 15), Route::Sci, Trig::Edge, Rst::PltRst, Term::None),   // WLAN_WAKE_N
    Gpi(S1(H, 19), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),  // WWAN_WAKE_N
    Nf(S1(H, 20), Mode::Native1, Rst::Deep, Term::None),               // I2C_20 (native1)
    Gpo(S1(H, 21), Out::Low, Rst::PltRst),                             // FPS_RST_N
    Gpo(S1(H, 23), Out::High, Rst::Deep),                              // USB_PWR_EN
    Gpi(S1(I, 0), Route::Smi, Trig::Edge, Rst::PltRst, Term::None),    // SD_CD_N
    Gpi(S1(I, 4), Route::None, Trig::Level, Rst::Deep, Term::None),    // LID_SW_N
    Nf(S1(I, 5), Mode::Native3, Rst::PwrOk, Term::None),               // DDP_5 (native3)
    Gpi(S1(I, 6), Route::None, Trig::Level, Rst::Deep, Term::Pd20k),   // PEN_DET_N
    Nf(S1(I, 9), Mode::Native1, Rst::Deep, Term::Native),              // DDP_9 (native1)
    Gpi(S1(J, 1), Route::None, Trig::Level, Rst::PwrOk, Term::Pu20k),  // BOARD_ID0
    Nf(S1(J, 2), Mode::Native1, Rst::PwrOk, Term::None),               // DSW_2 (native1)
    Gpi(S1(J, 5), Route::Sci, Trig::Edge, Rst::Deep, Term::None),      // BOARD_ID1
    Gpo(S1(J, 8), Out::High, Rst::PltRst),                             // WWAN_RST_N
    Gpi(S1(J, 10), Route::Smi, Trig::Edge, Rst::Deep, Term::Pd20k),    // BOARD_ID2
    Gpi(S1(J, 11), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pu20k),  // BOARD_ID3
};

// 138 pads (series 1).
constinit const GPIO_TABLE_ENTRY mGpioBoard88[138] = {
    Nf(S1(A, 0), Mode::Native2, Rst::PltRst, Term::None),                // LPC_0 (native2)
    Gpo(S1(A, 5), Out::Low, Rst::PwrOk),                                 // SENSOR_HUB_RST_N
    Unused(S1(A, 6), Rst::PltRst, Term::Pd20k),                          // not connected
    Gpo(S1(A, 9), Out::Low, Rst::Deep),                                  // CODEC_PWR_EN
    Nf(S1(A, 10), Mode::Native2, Rst::PltRst, Term::Pu20k),              // LPC_10 (native2)
    Nf(S1(A, 11), Mode::Native1, Rst::PwrOk, Term::Pu20k),               // LPC_11 (native1)
    Gpi(S1(A, 12), Route::Smi, Trig::Edge, Rst::Deep, Term::Pu20k),      // MEM_CFG0
    Unused(S1(A, 13), Rst::PltRst, Term::Pd20k),                         // not connected
    Unused(S1(A, 16), Rst::Deep, Term::Pd20k),                           // not connected
    Nf(S1(A, 17), Mode::Native3, Rst::PltRst, Term::None),               // LPC_17 (native3)
    Gpo(S1(A, 18), Out::Low, Rst::PwrOk),                                // PCIE_SLOT_PERST_N
    Gpo(S1(A, 19), Out::High, Rst::PwrOk),                               // DGPU_PWR_EN
    Nf(S1(A, 20), Mode::Native3, Rst::Deep, Term::Native),               // LPC_20 (native3)
    Gpi(S1(A, 22), Route::Apic, Trig::Level, Rst::Deep, Term::Pu20k),    // MEM_CFG1
    Gpi(S1(B, 0), Route::Apic, Trig::Level, Rst::PltRst, Term::Pd20k),   // HP_JACK_DET
    Unused(S1(B, 1), Rst::PltRst, Term::None),                           // not connected
    Nf(S1(B, 2), Mode::Native1, Rst::PwrOk, Term::Pu20k),                // SPI1_2 (native1)
    Gpo(S1(B, 3), Out::High, Rst::PltRst),                               // DGPU_RST_N
    Gpo(S1(B, 5), Out::High, Rst::PltRst),                               // M2_SSD_RST_N
    Nf(S1(B, 6), Mode::Native3, Rst::PwrOk, Term::Pu20k),                // SPI1_6 (native3)
    Gpo(S1(B, 8), Out::High, Rst::PltRst),                               // WLAN_PERST_N
    Nf(S1(B, 10), Mode::Native3, Rst::PwrOk, Term::Pu20k),               // SPI1_10 (native3)
    Gpo(S1(B, 11), Out::High, Rst::PltRst),                              // TBT_FORCE_PWR
    Nf(S1(B, 12), Mode::Native1, Rst::PltRst, Term::Native),             // SPI1_12 (native1)
    Nf(S1(B, 14), Mode::Native3, Rst::PltRst, Term::None),               // SPI1_14 (native3)
    Nf(S1(B, 16), Mode::Native3, Rst::PltRst, Term::Pu20k),              // SPI1_16 (native3)
    Nf(S1(B, 17), Mode::Native2, Rst::PltRst, Term::None),               // SPI1_17 (native2)
    Nf(S1(B, 21), Mode::Native1, Rst::PltRst, Term::Pu20k),              // SPI1_21 (native1)
    Nf(S1(B, 22), Mode::Native2, Rst::PltRst, Term::None),               // SPI1_22 (native2)
    Gpi(S1(C, 0), Route::Apic, Trig::Level, Rst::Deep, Term::None),      // DOCK_DET_N
    Gpo(S1(C, 2), Out::High, Rst::Deep),                                 // HDMI_HPD_CTRL
    Gpo(S1(C, 3), Out::Low, Rst::PwrOk),                                 // LED_CHG_N
    Nf(S1(C, 4), Mode::Native1, Rst::PwrOk, Term::Native),               // SMB_4 (native1)
    Gpo(S1(C, 7), Out::High, Rst::Deep),                                 // LED_PWR_N
    Gpo(S1(C, 8), Out::Low, Rst::PwrOk),                                 // NFC_EN
    Gpo(S1(C, 10), Out::High, Rst::PwrOk),                               // FAN_PWR_EN
    Gpi(S1(C, 12), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k),  // TBT_INT_N
    Unused(S1(C, 14), Rst::PltRst, Term::None),                          // not connected
    Unused(S1(C, 15), Rst::PltRst, Term::None),                          // not connected
    Unused(S1(C, 17), Rst::PltRst, Term::Pd20k),                         // not connected
    Gpi(S1(C, 18), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pu20k),    // CODEC_INT_N
    Unused(S1(C, 19), Rst::Deep, Term::None),                            // not connected
    Gpi(S1(C, 20), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k),   // FPS_INT_N
    GpiInv(S1(C, 21), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k), // SENSOR_HUB_INT_N
    Unused(S1(D, 0), Rst::PwrOk, Term::Pd20k),                           // not connected
    Nf(S1(D, 1), Mode::Native1, Rst::PwrOk, Term::None),                 // I2C_1 (native1)
    Gpi(S1(D, 3), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),     // ACC_INT
    Unused(S1(D, 4), Rst::Deep, Term::None),                             // not connected
    Nf(S1(D, 6), Mode::Native2, Rst::PwrOk, Term::None),                 // I2C_6 (native2)
    Gpo(S1(D, 7), Out::High, Rst::PltRst),                               // SPK_MUTE_N
    Gpo(S1(D, 8), Out::Low, Rst::PltRst),                                // PEN_RST_N
    Unused(S1(D, 9), Rst::PwrOk, Term::None),                            // not connected
    Gpo(S1(D, 10), Out::High, Rst::PwrOk),                               // WLAN_RST_N
    Gpi(S1(D, 11), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),     // KB_DET_N
    Unused(S1(D, 13), Rst::PltRst, Term::None),                          // not connected
    Nf(S1(D, 15), Mode::Native2, Rst::Deep, Term::None),                 // I2C_15 (native2)
    Gpi(S1(D, 16), Route::Smi, Trig::Edge, Rst::Deep, Term::Pd20k),      // AC_PRESENT
    Gpo(S1(D, 17), Out::High, Rst::PwrOk),                               // WWAN_PWR_EN
    Nf(S1(D, 18), Mode::Native1, Rst::PwrOk, Term::None),                // I2C_18 (native1)
    Gpo(S1(D, 19), Out::Low, Rst::Deep),                                 // TCH_PNL_RST_N
    Nf(S1(D, 20), Mode::Native1, Rst::PltRst, Term::None),               // I2C_20 (native1)
    Nf(S1(D, 22), Mode::Native2, Rst::PltRst, Term::Native),             // I2C_22 (native2)
    Nf(S1(D, 23), Mode::Native3, Rst::PltRst, Term::None),               // I2C_23 (native3)
    Nf(S1(E, 0), Mode::Native2, Rst::Deep, Term::None),                  // SATA_0 (native2)
    Nf(S1(E, 1), Mode::Native3, Rst::PwrOk, Term::Native),               // SATA_1 (native3)
    Nf(S1(E, 2), Mode::Native3, Rst::PltRst, Term::None),                // SATA_2 (native3)
    Unused(S1(E, 3), Rst::PltRst, Term::None),                           // not connected
    Unused(S1(E, 4), Rst::PltRst, Term::None),                           // not connected
    Unused(S1(E, 5), Rst::PwrOk, Term::Pd20k),                           // not connected
    Nf(S1(E, 7), Mode::Native1, Rst::Deep, Term::None),                  // SATA_7 (native1)
    Nf(S1(E, 9), Mode::Native1, Rst::Deep, Term::None),                  // SATA_9 (native1)
    Nf(S1(F, 1), Mode::Native2, Rst::PwrOk, Term::None),                 // UART_1 (native2)
    Gpo(S1(F, 2), Out::High, Rst::PwrOk),                                // CAM_PWR_EN
    Gpo(S1(F, 6), Out::High, Rst::PltRst),                               // SSD_PWR_EN
    Nf(S1(F, 7), Mode::Native2, Rst::PwrOk, Term::None),                 // UART_7 (native2)
    Gpo(S1(F, 8), Out::Low, Rst::Deep),                                  // BT_RADIO_DIS_N
    Gpi(S1(F, 9), Route::Smi, Trig::Edge, Rst::Deep, Term::Pu20k),       // NFC_INT_N
    Nf(S1(F, 11), Mode::Native1, Rst::PwrOk, Term::Native),              // UART_11 (native1)
    Gpo(S1(F, 12), Out::Low, Rst::PwrOk),                                // EC_WAKE_N
    Unused(S1(F, 13), Rst::Deep, Term::None),                            // not connected
    GpiInv(S1(F, 14), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pd20k),  // DGPU_PWROK
    Nf(S1(F, 15), Mode::Native1, Rst::PltRst, Term::Pu20k),              // UART_15 (native1)
    Gpo(S1(F, 16), Out::Low, Rst::PltRst),                               // CRD_RST_N
    Gpo(S1(F, 18), Out::Low, Rst::PltRst),                               // AUDIO_AMP_EN
    GpiInv(S1(F, 20), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k), // SIM_DET_N
    Gpo(S1(F, 21), Out::High, Rst::Deep),                                // LCD_VDD_EN
    Gpi(S1(F, 22), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k),  // USB_OC_N
    Gpi(S1(G, 0), Route::None, Trig::Level, Rst::PltRst, Term::Pu20k),   // TPM_IRQ_N
    GpiInv(S1(G, 1), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k), // BAT_ALERT_N
    Gpi(S1(G, 3), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),       // EC_SCI_N
    Nf(S1(G, 5), Mode::Native3, Rst::PwrOk, Term::None),                 // SD_5 (native3)
    Gpo(S1(G, 7), Out::High, Rst::PwrOk),                                // KB_BKLT_EN
    Gpo(S1(G, 8), Out::Low, Rst::PwrOk),                                 // TPM_RST_N
    Unused(S1(G, 10), Rst::PwrOk, Term::None),                           // not connected
    Gpo(S1(G, 11), Out::High, Rst::PltRst),                              // FPS_RST_N
    Nf(S1(G, 12), Mode::Native1, Rst::PltRst, Term::Pu20k),              // SD_12 (native1)
    Nf(S1(G, 13), Mode::Native1, Rst::Deep, Term::None),                 // SD_13 (native1)
    Gpo(S1(G, 14), Out::Low, Rst::Deep),                                 // USB_PWR_EN
    Unused(S1(G, 15), Rst::Deep, Term::Pd20k),                           // not connected
    Gpo(S1(G, 16), Out::High, Rst::Deep),                                // WWAN_RST_N
    Nf(S1(G, 19), Mode::Native1, Rst::Deep, Term::None),                 // SD_19 (native1)
    Unused(S1(G, 20), Rst::PltRst, Term::None),                          // not connected
    Gpo(S1(G, 21), Out::High, Rst::PwrOk),                               // SENSOR_HUB_RST_N_2
    Nf(S1(G, 22), Mode::Native3, Rst::PltRst, Term::None),               // SD_22 (native3)
    Nf(S1(G, 23), Mode::Native1, Rst::Deep, Term::None),                 // SD_23 (native1)
    Nf(S1(H, 1), Mode::Native1, Rst::PltRst, Term::Native),              // I2C_1 (native1)
    Gpo(S1(H, 2), Out::Low, Rst::Deep),                                  // CODEC_PWR_EN_2
    Unused(S1(H, 3), Rst::PltRst, Term::Pd20k),                          // not connected
    Nf(S1(H, 5), Mode::Native2, Rst::PltRst, Term::Pu20k),               // I2C_5 (native2)
    Unused(S1(H, 6), Rst::PwrOk, Term::None),                            // not connected
    Gpo(S1(H, 7), Out::Low, Rst::PwrOk),                                 // PCIE_SLOT_PERST_N_2
    GpiInv(S1(H, 8), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),  // EC_SMI_N
    Unused(S1(H, 9), Rst::PltRst, Term::Pd20k),                          // not connected
    Nf(S1(H, 12), Mode::Native1, Rst::PltRst, Term::Pu20k),              // I2C_12 (native1)
    Nf(S1(H, 14), Mode::Native1, Rst::PltRst, Term::Pu20k),              // I2C_14 (native1)
    Unused(S1(H, 15), Rst::PltRst, Term::Pd20k),                         // not connected
    Gpi(S1(H, 16), Route::None, Trig::Level, Rst::Deep, Term::Pu20k),    // TCH_PNL_INT_N
    Gpi(S1(H, 17), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),     // TPAD_INT_N
    Nf(S1(H, 19), Mode::Native2, Rst::PltRst, Term::None),               // I2C_19 (native2)
    Nf(S1(H, 21), Mode::Native1, Rst::PwrOk, Term::None),                // I2C_21 (native1)
    Gpo(S1(H, 23), Out::Low, Rst::Deep),                                 // DGPU_PWR_EN_2
    Nf(S1(I, 0), Mode::Native1, Rst::PwrOk, Term::None),                 // DDP_0 (native1)
    Nf(S1(I, 1), Mode::Native1, Rst::PltRst, Term::None),                // DDP_1 (native1)
    Gpi(S1(I, 2), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),     // WLAN_WAKE_N
    Gpo(S1(I, 4), Out::Low, Rst::PltRst),                                // DGPU_RST_N_2
    Unused(S1(I, 5), Rst::PwrOk, Term::None),                            // not connected
    Nf(S1(I, 9), Mode::Native2, Rst::Deep, Term::Pu20k),                 // DDP_9 (native2)
    Gpi(S1(I, 10), Route::None, Trig::Level, Rst::Deep, Term::Pu20k),    // WWAN_WAKE_N
    Gpo(S1(J, 0), Out::Low, Rst::PltRst),                                // M2_SSD_RST_N_2
    Nf(S1(J, 1), Mode::Native1, Rst::PwrOk, Term::Native),               // DSW_1 (native1)
    Gpo(S1(J, 2), Out::Low, Rst::Deep),                                  // WLAN_PERST_N_2
    Nf(S1(J, 3), Mode::Native1, Rst::PltRst, Term::Pu20k),               // DSW_3 (native1)
    Unused(S1(J, 4), Rst::PltRst, Term::Pd20k),                          // not connected
    Gpo(S1(J, 5), Out::Low, Rst::PwrOk),                                 // TBT_FORCE_PWR_2
    Gpi(S1(J, 6), Route::None, Trig::Level, Rst::Deep, Term::None),      // SD_CD_N
    Unused(S1(J, 8), Rst::PwrOk, Term::Pd20k),                           // not connected
    Nf(S1(J, 10), Mode::Native2, Rst::Deep, Term::Native),               // DSW_10 (native2)
    Nf(S1(J, 11), Mode::Native3, Rst::Deep, Term::None),                 // DSW_11 (native3)
};

// 98 pads (series 2).
constinit const GPIO_TABLE_ENTRY mGpioBoard97[98] = {
    Nf(S2(A, 0), Mode::Native1, Rst::PwrOk, Term::None),                // LPC_0 (native1)
    Gpo(S2(A, 1), Out::High, Rst::PwrOk),                               // HDMI_HPD_CTRL
    Nf(S2(A, 2), Mode::Native1, Rst::Deep, Term::Native),               // LPC_2 (native1)
    Unused(S2(A, 4), Rst::PwrOk, Term::None),                           // not connected
    Gpo(S2(A, 5), Out::Low, Rst::PltRst),                               // LED_CHG_N
    Nf(S2(A, 6), Mode::Native1, Rst::Deep, Term::Pu20k),                // LPC_6 (native1)
    Gpo(S2(A, 7), Out::Low, Rst::PltRst),                               // LED_PWR_N
    Nf(S2(A, 9), Mode::Native1, Rst::Deep, Term::Pu20k),                // LPC_9 (native1)
    Unused(S2(A, 10), Rst::PltRst, Term::Pd20k),                        // not connected
    Gpo(S2(A, 12), Out::Low, Rst::PwrOk),                               // NFC_EN
    Nf(S2(A, 13), Mode::Native3, Rst::PwrOk, Term::None),               // LPC_13 (native3)
    Nf(S2(A, 14), Mode::Native3, Rst::PltRst, Term::Native),            // LPC_14 (native3)
    Nf(S2(A, 16), Mode::Native3, Rst::PwrOk, Term::None),               // LPC_16 (native3)
    Nf(S2(A, 17), Mode::Native3, Rst::Deep, Term::Pu20k),               // LPC_17 (native3)
    Gpi(S2(A, 19), Route::None, Trig::Level, Rst::PltRst, Term::Pu20k), // LID_SW_N
    Gpi(S2(A, 21), Route::Smi, Trig::Edge, Rst::Deep, Term::None),      // PEN_DET_N
    Gpo(S2(B, 3), Out::High, Rst::PwrOk),                               // FAN_PWR_EN
    Nf(S2(B, 4), Mode::Native1, Rst::Deep, Term::None),                 // SPI1_4 (native1)
    Nf(S2(B, 5), Mode::Native1, Rst::PltRst, Term::Native),             // SPI1_5 (native1)
    Unused(S2(B, 8), Rst::PwrOk, Term::None),                           // not connected
    GpiInv(S2(B, 9), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),   // BOARD_ID0
    Gpo(S2(B, 10), Out::Low, Rst::PwrOk),                               // SPK_MUTE_N
    Gpo(S2(B, 11), Out::High, Rst::PwrOk),                              // PEN_RST_N
    Gpo(S2(B, 14), Out::Low, Rst::Deep),                                // WLAN_RST_N
    Nf(S2(B, 15), Mode::Native3, Rst::Deep, Term::None),                // SPI1_15 (native3)
    Nf(S2(B, 19), Mode::Native1, Rst::Deep, Term::None),                // SPI1_19 (native1)
    Nf(S2(B, 20), Mode::Native3, Rst::Deep, Term::None),                // SPI1_20 (native3)
    Nf(S2(B, 22), Mode::Native2, Rst::Deep, Term::None),                // SPI1_22 (native2)
    GpiInv(S2(B, 23), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k), // BOARD_ID1
    Gpi(S2(C, 1), Route::Apic, Trig::Level, Rst::PltRst, Term::Pu20k),  // BOARD_ID2
    Gpo(S2(C, 2), Out::High, Rst::PltRst),                              // WWAN_PWR_EN
    Gpo(S2(C, 4), Out::Low, Rst::Deep),                                 // TCH_PNL_RST_N
    Gpo(S2(C, 6), Out::High, Rst::PltRst),                              // CAM_PWR_EN
    Gpo(S2(C, 7), Out::High, Rst::PltRst),                              // SSD_PWR_EN
    Nf(S2(C, 8), Mode::Native1, Rst::Deep, Term::Native),               // SMB_8 (native1)
    Nf(S2(C, 9), Mode::Native1, Rst::PltRst, Term::Native),             // SMB_9 (native1)
    Gpi(S2(C, 10), Route::Sci, Trig::Edge, Rst::PltRst, Term::None),    // BOARD_ID3
    Gpo(S2(C, 12), Out::High, Rst::Deep),                               // BT_RADIO_DIS_N
    Unused(S2(C, 13), Rst::PwrOk, Term::None),                          // not connected
    Nf(S2(C, 15), Mode::Native1, Rst::PltRst, Term::None),              // SMB_15 (native1)
    Unused(S2(C, 16), Rst::Deep, Term::Pd20k),                          // not connected
    Nf(S2(C, 17), Mode::Native1, Rst::PwrOk, Term::None),               // SMB_17 (native1)
    Gpo(S2(C, 18), Out::High, Rst::Deep),                               // EC_WAKE_N
    Nf(S2(C, 20), Mode::Native1, Rst::PltRst, Term::None),              // SMB_20 (native1)
    Gpi(S2(C, 22), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),   // MEM_CFG0
    Nf(S2(C, 23), Mode::Native3, Rst::Deep, Term::Pu20k),               // SMB_23 (native3)
    Nf(S2(D, 2), Mode::Native1, Rst::PltRst, Term::Native),             // I2C_2 (native1)
    Gpi(S2(D, 3), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k),   // MEM_CFG1
    Nf(S2(D, 4), Mode::Native1, Rst::PltRst, Term::None),               // I2C_4 (native1)
    Unused(S2(D, 5), Rst::PltRst, Term::None),                          // not connected
    Nf(S2(D, 8), Mode::Native1, Rst::PwrOk, Term::None),                // I2C_8 (native1)
    Nf(S2(D, 9), Mode::Native3, Rst::PltRst, Term::Pu20k),              // I2C_9 (native3)
    Gpi(S2(D, 11), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),    // HP_JACK_DET
    Nf(S2(D, 13), Mode::Native1, Rst::PwrOk, Term::None),               // I2C_13 (native1)
    Gpi(S2(D, 16), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),     // DOCK_DET_N
    Gpi(S2(D, 17), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),   // TBT_INT_N
    Nf(S2(D, 20), Mode::Native3, Rst::Deep, Term::None),                // I2C_20 (native3)
    Gpi(S2(D, 21), Route::Smi, Trig::Edge, Rst::Deep, Term::Pu20k),     // CODEC_INT_N
    Nf(S2(D, 22), Mode::Native1, Rst::PwrOk, Term::Native),             // I2C_22 (native1)
    Nf(S2(D, 23), Mode::Native2, Rst::PwrOk, Term::Native),             // I2C_23 (native2)
    Nf(S2(E, 3), Mode::Native2, Rst::Deep, Term::Pu20k),                // SATA_3 (native2)
    Unused(S2(E, 4), Rst::PwrOk, Term::None),                           // not connected
    Gpi(S2(E, 5), Route::None, Trig::Level, Rst::PwrOk, Term::None),    // FPS_INT_N
    Nf(S2(E, 6), Mode::Native3, Rst::Deep, Term::Pu20k),                // SATA_6 (native3)
    Nf(S2(E, 7), Mode::Native1, Rst::PltRst, Term::None),               // SATA_7 (native1)
    Gpo(S2(E, 8), Out::Low, Rst::PltRst),                               // CRD_RST_N
    Nf(S2(E, 10), Mode::Native1, Rst::PltRst, Term::None),              // SATA_10 (native1)
    Nf(S2(E, 11), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // SATA_11 (native1)
    Nf(S2(E, 12), Mode::Native3, Rst::PltRst, Term::Native),            // SATA_12 (native3)
    Gpo(S2(E, 14), Out::Low, Rst::PwrOk),                               // AUDIO_AMP_EN
    Unused(S2(E, 16), Rst::PltRst, Term::None),                         // not connected
    Unused(S2(E, 19), Rst::PwrOk, Term::None),                          // not connected
    Nf(S2(E, 20), Mode::Native1, Rst::Deep, Term::Native),              // SATA_20 (native1)
    Gpi(S2(E, 21), Route::None, Trig::Level, Rst::Deep, Term::Pu20k),   // SENSOR_HUB_INT_N
    Nf(S2(E, 23), Mode::Native1, Rst::Deep, Term::None),                // SATA_23 (native1)
    Gpo(S2(F, 0), Out::Low, Rst::PwrOk),                                // LCD_VDD_EN
    Nf(S2(F, 1), Mode::Native2, Rst::Deep, Term::Pu20k),                // UART_1 (native2)
    Gpo(S2(F, 3), Out::High, Rst::Deep),                                // KB_BKLT_EN
    Unused(S2(F, 5), Rst::Deep, Term::Pd20k),                           // not connected
    Nf(S2(F, 10), Mode::Native3, Rst::Deep, Term::None),                // UART_10 (native3)
    Gpo(S2(F, 11), Out::Low, Rst::PltRst),                              // TPM_RST_N
    Nf(S2(F, 12), Mode::Native1, Rst::Deep, Term::None),                // UART_12 (native1)
    Gpo(S2(F, 15), Out::High, Rst::Deep),                               // FPS_RST_N
    Gpo(S2(F, 17), Out::High, Rst::Deep),                               // USB_PWR_EN
    Gpo(S2(F, 19), Out::Low, Rst::PltRst),                              // WWAN_RST_N
    Gpi(S2(F, 22), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pd20k),  // ACC_INT
    Nf(S2(F, 23), Mode::Native2, Rst::PltRst, Term::Native),            // UART_23 (native2)
    Nf(S2(G, 2), Mode::Native1, Rst::Deep, Term::None),                 // SD_2 (native1)
    Unused(S2(G, 6), Rst::PltRst, Term::Pd20k),                         // not connected
    Unused(S2(G, 7), Rst::PwrOk, Term::Pd20k),                          // not connected
    Nf(S2(J, 1), Mode::Native2, Rst::Deep, Term::Native),               // DSW_1 (native2)
    Gpo(S2(J, 2), Out::Low, Rst::Deep),                                 // SENSOR_HUB_RST_N
    Gpo(S2(J, 3), Out::High, Rst::PltRst),                              // CODEC_PWR_EN
    Nf(S2(J, 4), Mode::Native3, Rst::PltRst, Term::None),               // DSW_4 (native3)
    Gpi(S2(J, 5), Route::Sci, Trig::Edge, Rst::Deep, Term::None),       // KB_DET_N
    Unused(S2(J, 7), Rst::PwrOk, Term::None),                           // not connected
    Gpi(S2(J, 9), Route::Apic, Trig::Level, Rst::Deep, Term::None),     // AC_PRESENT
    Nf(S2(J, 10), Mode::Native2, Rst::PltRst, Term::Pu20k),             // DSW_10 (native2)
};

// 124 pads (series 2).
constinit const GPIO_TABLE_ENTRY mGpioBoard98[124] = {
    Gpo(S2(A, 1), Out::High, Rst::PwrOk),                               // PCIE_SLOT_PERST_N
    Nf(S2(A, 2), Mode::Native1, Rst::PwrOk, Term::Native),              // LPC_2 (native1)
    Gpo(S2(A, 5), Out::Low, Rst::PltRst),                               // DGPU_PWR_EN
    Nf(S2(A, 7), Mode::Native1, Rst::PwrOk, Term::Pu20k),               // LPC_7 (native1)
    Gpi(S2(A, 8), Route::Apic, Trig::Level, Rst::PltRst, Term::None),   // NFC_INT_N
    Nf(S2(A, 9), Mode::Native3, Rst::PltRst, Term::Pu20k),              // LPC_9 (native3)
    Unused(S2(A, 10), Rst::PltRst, Term::None),                         // not connected
    Nf(S2(A, 13), Mode::Native3, Rst::PwrOk, Term::Pu20k),              // LPC_13 (native3)
    Gpo(S2(A, 14), Out::Low, Rst::Deep),                                // DGPU_RST_N
    Nf(S2(A, 17), Mode::Native1, Rst::PwrOk, Term::Native),             // LPC_17 (native1)
    Nf(S2(A, 19), Mode::Native3, Rst::PltRst, Term::Native),            // LPC_19 (native3)
    Gpo(S2(A, 21), Out::High, Rst::Deep),                               // M2_SSD_RST_N
    Nf(S2(A, 22), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // LPC_22 (native1)
    Nf(S2(A, 23), Mode::Native3, Rst::Deep, Term::Native),              // LPC_23 (native3)
    Gpo(S2(B, 0), Out::High, Rst::Deep),                                // WLAN_PERST_N
    Nf(S2(B, 1), Mode::Native2, Rst::Deep, Term::Native),               // SPI1_1 (native2)
    Unused(S2(B, 2), Rst::PltRst, Term::Pd20k),                         // not connected
    Gpo(S2(B, 3), Out::Low, Rst::PwrOk),                                // TBT_FORCE_PWR
    Gpi(S2(B, 4), Route::Sci, Trig::Edge, Rst::Deep, Term::None),       // DGPU_PWROK
    Unused(S2(B, 5), Rst::PwrOk, Term::Pd20k),                          // not connected
    Gpo(S2(B, 6), Out::Low, Rst::PwrOk),                                // HDMI_HPD_CTRL
    Nf(S2(B, 7), Mode::Native1, Rst::Deep, Term::Pu20k),                // SPI1_7 (native1)
    Gpi(S2(B, 8), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k),  // SIM_DET_N
    Unused(S2(B, 9), Rst::Deep, Term::None),                            // not connected
    Nf(S2(B, 10), Mode::Native1, Rst::PltRst, Term::None),              // SPI1_10 (native1)
    Nf(S2(B, 12), Mode::Native2, Rst::Deep, Term::None),                // SPI1_12 (native2)
    Nf(S2(B, 14), Mode::Native1, Rst::PltRst, Term::None),              // SPI1_14 (native1)
    Nf(S2(B, 15), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // SPI1_15 (native1)
    Nf(S2(B, 17), Mode::Native3, Rst::PltRst, Term::Native),            // SPI1_17 (native3)
    Nf(S2(B, 18), Mode::Native1, Rst::PwrOk, Term::Native),             // SPI1_18 (native1)
    Gpo(S2(B, 23), Out::High, Rst::PltRst),                             // LED_CHG_N
    Nf(S2(C, 1), Mode::Native3, Rst::Deep, Term::Native),               // SMB_1 (native3)
    Gpi(S2(C, 2), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),    // USB_OC_N
    Gpo(S2(C, 4), Out::High, Rst::PwrOk),                               // LED_PWR_N
    Gpo(S2(C, 5), Out::Low, Rst::PltRst),                               // NFC_EN
    Nf(S2(C, 6), Mode::Native1, Rst::Deep, Term::Native),               // SMB_6 (native1)
    Unused(S2(C, 8), Rst::PwrOk, Term::None),                           // not connected
    Gpo(S2(C, 9), Out::High, Rst::PltRst),                              // FAN_PWR_EN
    Unused(S2(C, 10), Rst::PltRst, Term::Pd20k),                        // not connected
    Unused(S2(C, 11), Rst::Deep, Term::None),                           // not connected
    Unused(S2(C, 12), Rst::Deep, Term::None),                           // not connected
    Gpo(S2(C, 13), Out::Low, Rst::PltRst),                              // SPK_MUTE_N
    Nf(S2(C, 14), Mode::Native1, Rst::PwrOk, Term::Native),             // SMB_14 (native1)
    Gpi(S2(C, 15), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),    // TPM_IRQ_N
    Gpo(S2(C, 16), Out::High, Rst::PwrOk),                              // PEN_RST_N
    Gpo(S2(C, 18), Out::High, Rst::PltRst),                             // WLAN_RST_N
    Nf(S2(C, 19), Mode::Native1, Rst::PwrOk, Term::None),               // SMB_19 (native1)
    Nf(S2(C, 20), Mode::Native1, Rst::Deep, Term::Pu20k),               // SMB_20 (native1)
    Gpo(S2(C, 22), Out::High, Rst::PltRst),                             // WWAN_PWR_EN
    Gpo(S2(C, 23), Out::Low, Rst::Deep),                                // TCH_PNL_RST_N
    Gpi(S2(D, 0), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),    // BAT_ALERT_N
    Gpo(S2(D, 1), Out::High, Rst::PltRst),                              // CAM_PWR_EN
    Unused(S2(D, 3), Rst::PwrOk, Term::None),                           // not connected
    Gpo(S2(D, 4), Out::Low, Rst::PltRst),                               // SSD_PWR_EN
    Gpo(S2(D, 5), Out::High, Rst::PwrOk),                               // BT_RADIO_DIS_N
    Nf(S2(D, 6), Mode::Native1, Rst::Deep, Term::Pu20k),                // I2C_6 (native1)
    Nf(S2(D, 7), Mode::Native1, Rst::PltRst, Term::Pu20k),              // I2C_7 (native1)
    Unused(S2(D, 8), Rst::PwrOk, Term::Pd20k),                          // not connected
    Gpi(S2(D, 9), Route::Apic, Trig::Level, Rst::PltRst, Term::None),   // EC_SCI_N
    Gpo(S2(D, 10), Out::Low, Rst::PwrOk),                               // EC_WAKE_N
    Gpo(S2(D, 12), Out::High, Rst::Deep),                               // CRD_RST_N
    Nf(S2(D, 14), Mode::Native1, Rst::PwrOk, Term::Native),             // I2C_14 (native1)
    Gpo(S2(D, 15), Out::Low, Rst::PwrOk),                               // AUDIO_AMP_EN
    Gpi(S2(D, 16), Route::None, Trig::Level, Rst::PltRst, Term::Pu20k), // EC_SMI_N
    Nf(S2(D, 17), Mode::Native1, Rst::PwrOk, Term::Native),             // I2C_17 (native1)
    Nf(S2(D, 18), Mode::Native2, Rst::PltRst, Term::Native),            // I2C_18 (native2)
    Unused(S2(D, 19), Rst::PwrOk, Term::None),                          // not connected
    Gpi(S2(D, 20), Route::Smi, Trig::Edge, Rst::Deep, Term::None),      // TCH_PNL_INT_N
    Gpo(S2(D, 22), Out::Low, Rst::Deep),                                // LCD_VDD_EN
    GpiInv(S2(D, 23), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),  // TPAD_INT_N
    Nf(S2(E, 0), Mode::Native1, Rst::PwrOk, Term::None),                // SATA_0 (native1)
    Gpo(S2(E, 1), Out::Low, Rst::Deep),                                 // KB_BKLT_EN
    Nf(S2(E, 2), Mode::Native1, Rst::PltRst, Term::None),               // SATA_2 (native1)
    Unused(S2(E, 3), Rst::PwrOk, Term::Pd20k),                          // not connected
    Nf(S2(E, 4), Mode::Native1, Rst::Deep, Term::None),                 // SATA_4 (native1)
    Nf(S2(E, 5), Mode::Native3, Rst::PltRst, Term::Native),             // SATA_5 (native3)
    Gpi(S2(E, 6), Route::Apic, Trig::Level, Rst::PltRst, Term::None),   // WLAN_WAKE_N
    Nf(S2(E, 10), Mode::Native2, Rst::PltRst, Term::Pu20k),             // SATA_10 (native2)
    Gpo(S2(E, 11), Out::High, Rst::Deep),                               // TPM_RST_N
    Nf(S2(E, 12), Mode::Native3, Rst::PwrOk, Term::None),               // SATA_12 (native3)
    Unused(S2(E, 13), Rst::PwrOk, Term::None),                          // not connected
    Gpi(S2(E, 14), Route::Apic, Trig::Level, Rst::PltRst, Term::None),  // WWAN_WAKE_N
    Gpi(S2(E, 15), Route::Smi, Trig::Edge, Rst::PltRst, Term::None),    // SD_CD_N
    Nf(S2(E, 16), Mode::Native2, Rst::Deep, Term::Native),              // SATA_16 (native2)
    Nf(S2(E, 17), Mode::Native1, Rst::PwrOk, Term::None),               // SATA_17 (native1)
    Nf(S2(E, 18), Mode::Native2, Rst::Deep, Term::Native),              // SATA_18 (native2)
    Gpo(S2(E, 19), Out::Low, Rst::Deep),                                // FPS_RST_N
    Gpi(S2(E, 20), Route::Smi, Trig::Edge, Rst::PwrOk, Term::None),     // LID_SW_N
    Gpo(S2(E, 21), Out::Low, Rst::PltRst),                              // USB_PWR_EN
    Unused(S2(E, 23), Rst::Deep, Term::Pd20k),                          // not connected
    Nf(S2(F, 0), Mode::Native2, Rst::PwrOk, Term::Native),              // UART_0 (native2)
    Unused(S2(F, 1), Rst::PltRst, Term::Pd20k),                         // not connected
    Unused(S2(F, 2), Rst::PwrOk, Term::Pd20k),                          // not connected
    Nf(S2(F, 4), Mode::Native1, Rst::Deep, Term::Pu20k),                // UART_4 (native1)
    Nf(S2(F, 5), Mode::Native1, Rst::Deep, Term::None),                 // UART_5 (native1)
    Nf(S2(F, 6), Mode::Native3, Rst::PltRst, Term::None),               // UART_6 (native3)
    Nf(S2(F, 7), Mode::Native1, Rst::PltRst, Term::Native),             // UART_7 (native1)
    Nf(S2(F, 8), Mode::Native3, Rst::Deep, Term::Pu20k),                // UART_8 (native3)
    Gpi(S2(F, 10), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k),  // PEN_DET_N
    Nf(S2(F, 11), Mode::Native1, Rst::PltRst, Term::Native),            // UART_11 (native1)
    Gpo(S2(F, 13), Out::Low, Rst::PltRst),                              // WWAN_RST_N
    Gpo(S2(F, 15), Out::High, Rst::PwrOk),                              // SENSOR_HUB_RST_N
    Gpo(S2(F, 16), Out::High, Rst::PwrOk),                              // CODEC_PWR_EN
    Unused(S2(F, 17), Rst::PltRst, Term::Pd20k),                        // not connected
    Gpi(S2(F, 18), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pd20k),  // BOARD_ID0
    Gpi(S2(F, 19), Route::Smi, Trig::Edge, Rst::Deep, Term::Pu20k),     // BOARD_ID1
    Gpo(S2(F, 20), Out::High, Rst::PltRst),                             // PCIE_SLOT_PERST_N_2
    Unused(S2(F, 22), Rst::PwrOk, Term::Pd20k),                         // not connected
    Gpi(S2(F, 23), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k),  // BOARD_ID2
    Gpo(S2(G, 1), Out::Low, Rst::PltRst),                               // DGPU_PWR_EN_2
    Nf(S2(G, 3), Mode::Native1, Rst::PltRst, Term::Pu20k),              // SD_3 (native1)
    Nf(S2(G, 4), Mode::Native1, Rst::PwrOk, Term::None),                // SD_4 (native1)
    Nf(S2(J, 0), Mode::Native3, Rst::Deep, Term::None),                 // DSW_0 (native3)
    Nf(S2(J, 1), Mode::Native3, Rst::PwrOk, Term::None),                // DSW_1 (native3)
    Nf(S2(J, 2), Mode::Native1, Rst::Deep, Term::Native),               // DSW_2 (native1)
    Gpi(S2(J, 3), Route::Sci, Trig::Edge, Rst::PltRst, Term::None),     // BOARD_ID3
    Nf(S2(J, 4), Mode::Native1, Rst::Deep, Term::None),                 // DSW_4 (native1)
    Nf(S2(J, 5), Mode::Native2, Rst::PltRst, Term::None),               // DSW_5 (native2)
    Gpi(S2(J, 6), Route::Apic, Trig::Level, Rst::Deep, Term::Pu20k),    // MEM_CFG0
    Gpi(S2(J, 7), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),      // MEM_CFG1
    Gpo(S2(J, 8), Out::High, Rst::PltRst),                              // DGPU_RST_N_2
    Gpo(S2(J, 9), Out::High, Rst::Deep),                                // M2_SSD_RST_N_2
    Gpo(S2(J, 10), Out::Low, Rst::Deep),                                // WLAN_PERST_N_2
    Nf(S2(J, 11), Mode::Native2, Rst::Deep, Term::Native),              // DSW_11 (native2)
};

// 182 pads (series 1).
constinit const GPIO_TABLE_ENTRY mGpioBoard115[182] = {
    Nf(S1(A, 0), Mode::Native3, Rst::Deep, Term::None),                   // LPC_0 (native3)
    Nf(S1(A, 1), Mode::Native3, Rst::PwrOk, Term::None),                  // LPC_1 (native3)
    Gpi(S1(A, 2), Route::Apic, Trig::Level, Rst::PltRst, Term::None),     // HP_JACK_DET
    Nf(S1(A, 4), Mode::Native2, Rst::PltRst, Term::None),                 // LPC_4 (native2)
    Gpo(S1(A, 5), Out::High, Rst::PwrOk),                                 // TBT_FORCE_PWR
    Unused(S1(A, 6), Rst::PwrOk, Term::Pd20k),                            // not connected
    Unused(S1(A, 7), Rst::Deep, Term::None),                              // not connected
    Unused(S1(A, 8), Rst::PwrOk, Term::None),                             // not connected
    Gpi(S1(A, 9), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),      // DOCK_DET_N
    Nf(S1(A, 10), Mode::Native1, Rst::PltRst, Term::Native),              // LPC_10 (native1)
    Gpi(S1(A, 11), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),       // TBT_INT_N
    Nf(S1(A, 12), Mode::Native1, Rst::PltRst, Term::Native),              // LPC_12 (native1)
    Nf(S1(A, 13), Mode::Native2, Rst::PltRst, Term::None),                // LPC_13 (native2)
    Gpo(S1(A, 14), Out::High, Rst::PwrOk),                                // HDMI_HPD_CTRL
    Nf(S1(A, 15), Mode::Native1, Rst::PwrOk, Term::None),                 // LPC_15 (native1)
    Gpo(S1(A, 16), Out::High, Rst::PwrOk),                                // LED_CHG_N
    Gpo(S1(A, 17), Out::High, Rst::Deep),                                 // LED_PWR_N
    Unused(S1(A, 18), Rst::PwrOk, Term::Pd20k),                           // not connected
    Unused(S1(A, 19), Rst::Deep, Term::Pd20k),                            // not connected
    Gpo(S1(A, 20), Out::Low, Rst::PltRst),                                // NFC_EN
    Gpo(S1(A, 21), Out::Low, Rst::PltRst),                                // FAN_PWR_EN
    Gpo(S1(A, 23), Out::High, Rst::Deep),                                 // SPK_MUTE_N
    Nf(S1(B, 0), Mode::Native1, Rst::PwrOk, Term::Native),                // SPI1_0 (native1)
    Gpo(S1(B, 1), Out::High, Rst::PltRst),                                // PEN_RST_N
    Nf(S1(B, 2), Mode::Native1, Rst::PltRst, Term::None),                 // SPI1_2 (native1)
    Gpi(S1(B, 3), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pd20k),     // CODEC_INT_N
    Gpo(S1(B, 4), Out::Low, Rst::Deep),                                   // WLAN_RST_N
    Gpi(S1(B, 6), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k),    // FPS_INT_N
    Nf(S1(B, 7), Mode::Native3, Rst::PltRst, Term::Pu20k),                // SPI1_7 (native3)
    Gpo(S1(B, 8), Out::Low, Rst::PwrOk),                                  // WWAN_PWR_EN
    Unused(S1(B, 9), Rst::Deep, Term::Pd20k),                             // not connected
    Gpo(S1(B, 10), Out::High, Rst::Deep),                                 // TCH_PNL_RST_N
    Gpo(S1(B, 11), Out::Low, Rst::PwrOk),                                 // CAM_PWR_EN
    Nf(S1(B, 13), Mode::Native1, Rst::Deep, Term::None),                  // SPI1_13 (native1)
    Unused(S1(B, 14), Rst::Deep, Term::Pd20k),                            // not connected
    Nf(S1(B, 15), Mode::Native1, Rst::PltRst, Term::Pu20k),               // SPI1_15 (native1)
    Gpi(S1(B, 16), Route::Apic, Trig::Level, Rst::PltRst, Term::Pu20k),   // SENSOR_HUB_INT_N
    Gpo(S1(B, 17), Out::High, Rst::PltRst),                               // SSD_PWR_EN
    Unused(S1(B, 18), Rst::PwrOk, Term::None),                            // not connected
    Gpo(S1(B, 19), Out::High, Rst::PwrOk),                                // BT_RADIO_DIS_N
    Gpo(S1(B, 20), Out::High, Rst::Deep),                                 // EC_WAKE_N
    Unused(S1(B, 21), Rst::Deep, Term::Pd20k),                            // not connected
    Gpi(S1(B, 22), Route::None, Trig::Level, Rst::PwrOk, Term::None),     // ACC_INT
    Unused(S1(C, 0), Rst::PltRst, Term::Pd20k),                           // not connected
    Nf(S1(C, 1), Mode::Native1, Rst::PwrOk, Term::None),                  // SMB_1 (native1)
    Nf(S1(C, 2), Mode::Native1, Rst::Deep, Term::None),                   // SMB_2 (native1)
    Gpo(S1(C, 3), Out::High, Rst::PwrOk),                                 // CRD_RST_N
    Unused(S1(C, 6), Rst::Deep, Term::None),                              // not connected
    Nf(S1(C, 8), Mode::Native3, Rst::PltRst, Term::None),                 // SMB_8 (native3)
    Gpi(S1(C, 9), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pu20k),      // KB_DET_N
    Gpo(S1(C, 10), Out::Low, Rst::PwrOk),                                 // AUDIO_AMP_EN
    Nf(S1(C, 11), Mode::Native3, Rst::Deep, Term::Native),                // SMB_11 (native3)
    Nf(S1(C, 12), Mode::Native2, Rst::PwrOk, Term::Pu20k),                // SMB_12 (native2)
    Nf(S1(C, 13), Mode::Native1, Rst::PltRst, Term::Pu20k),               // SMB_13 (native1)
    Nf(S1(C, 14), Mode::Native3, Rst::PltRst, Term::None),                // SMB_14 (native3)
    Unused(S1(C, 15), Rst::Deep, Term::None),                             // not connected
    GpiInv(S1(C, 17), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),    // AC_PRESENT
    Unused(S1(C, 18), Rst::PltRst, Term::Pd20k),                          // not connected
    Nf(S1(C, 19), Mode::Native1, Rst::PwrOk, Term::Pu20k),                // SMB_19 (native1)
    Gpi(S1(C, 20), Route::Sci, Trig::Edge, Rst::Deep, Term::None),        // NFC_INT_N
    Nf(S1(C, 21), Mode::Native1, Rst::PwrOk, Term::Pu20k),                // SMB_21 (native1)
    Nf(S1(C, 22), Mode::Native1, Rst::Deep, Term::Pu20k),                 // SMB_22 (native1)
    Gpo(S1(C, 23), Out::High, Rst::Deep),                                 // LCD_VDD_EN
    Nf(S1(D, 0), Mode::Native1, Rst::PwrOk, Term::None),                  // I2C_0 (native1)
    Unused(S1(D, 1), Rst::PwrOk, Term::None),                             // not connected
    Unused(S1(D, 2), Rst::Deep, Term::None),                              // not connected
    Gpo(S1(D, 3), Out::High, Rst::PwrOk),                                 // KB_BKLT_EN
    Nf(S1(D, 4), Mode::Native1, Rst::Deep, Term::Native),                 // I2C_4 (native1)
    Gpo(S1(D, 5), Out::Low, Rst::PwrOk),                                  // TPM_RST_N
    Gpi(S1(D, 6), Route::None, Trig::Level, Rst::PwrOk, Term::Pu20k),     // DGPU_PWROK
    Unused(S1(D, 8), Rst::PwrOk, Term::None),                             // not connected
    Unused(S1(D, 9), Rst::PltRst, Term::Pd20k),                           // not connected
    Nf(S1(D, 10), Mode::Native2, Rst::Deep, Term::None),                  // I2C_10 (native2)
    Nf(S1(D, 11), Mode::Native1, Rst::PwrOk, Term::Native),               // I2C_11 (native1)
    Nf(S1(D, 12), Mode::Native1, Rst::PltRst, Term::None),                // I2C_12 (native1)
    Nf(S1(D, 13), Mode::Native1, Rst::PwrOk, Term::Pu20k),                // I2C_13 (native1)
    Gpo(S1(D, 14), Out::High, Rst::PwrOk),                                // FPS_RST_N
    Gpi(S1(D, 16), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k),   // SIM_DET_N
    Gpo(S1(D, 17), Out::High, Rst::PltRst),                               // USB_PWR_EN
    Nf(S1(D, 18), Mode::Native1, Rst::PltRst, Term::Pu20k),               // I2C_18 (native1)
    Nf(S1(D, 19), Mode::Native1, Rst::PltRst, Term::None),                // I2C_19 (native1)
    Gpo(S1(D, 20), Out::High, Rst::PwrOk),                                // WWAN_RST_N
    Gpi(S1(D, 21), Route::Smi, Trig::Edge, Rst::PwrOk, Term::None),       // USB_OC_N
    Unused(S1(D, 22), Rst::PwrOk, Term::Pd20k),                           // not connected
    Nf(S1(D, 23), Mode::Native3, Rst::PwrOk, Term::None),                 // I2C_23 (native3)
    Nf(S1(E, 0), Mode::Native1, Rst::PwrOk, Term::Pu20k),                 // SATA_0 (native1)
    Gpo(S1(E, 1), Out::Low, Rst::PwrOk),                                  // SENSOR_HUB_RST_N
    Gpo(S1(E, 2), Out::High, Rst::Deep),                                  // CODEC_PWR_EN
    Nf(S1(E, 3), Mode::Native1, Rst::Deep, Term::None),                   // SATA_3 (native1)
    Unused(S1(E, 4), Rst::Deep, Term::None),                              // not connected
    Gpi(S1(E, 6), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),       // TPM_IRQ_N
    Nf(S1(E, 7), Mode::Native1, Rst::PltRst, Term::None),                 // SATA_7 (native1)
    Gpo(S1(E, 8), Out::High, Rst::PltRst),                                // PCIE_SLOT_PERST_N
    Gpo(S1(E, 9), Out::Low, Rst::PwrOk),                                  // DGPU_PWR_EN
    Nf(S1(E, 10), Mode::Native1, Rst::PltRst, Term::None),                // SATA_10 (native1)
    GpiInv(S1(E, 11), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pu20k),  // BAT_ALERT_N
    Nf(S1(E, 12), Mode::Native3, Rst::PwrOk, Term::None),                 // SATA_12 (native3)
    Nf(S1(F, 0), Mode::Native1, Rst::PwrOk, Term::None),                  // UART_0 (native1)
    Unused(S1(F, 1), Rst::Deep, Term::Pd20k),                             // not connected
    Gpo(S1(F, 2), Out::High, Rst::PwrOk),                                 // DGPU_RST_N
    Unused(S1(F, 3), Rst::Deep, Term::Pd20k),                             // not connected
    Gpo(S1(F, 4), Out::Low, Rst::PltRst),                                 // M2_SSD_RST_N
    Nf(S1(F, 5), Mode::Native3, Rst::Deep, Term::Pu20k),                  // UART_5 (native3)
    Nf(S1(F, 6), Mode::Native1, Rst::PwrOk, Term::None),                  // UART_6 (native1)
    Unused(S1(F, 7), Rst::Deep, Term::None),                              // not connected
    Unused(S1(F, 8), Rst::PltRst, Term::None),                            // not connected
    Nf(S1(F, 9), Mode::Native1, Rst::Deep, Term::None),                   // UART_9 (native1)
    Nf(S1(F, 10), Mode::Native1, Rst::PwrOk, Term::Pu20k),                // UART_10 (native1)
    Gpo(S1(F, 11), Out::Low, Rst::PwrOk),                                 // WLAN_PERST_N
    Gpo(S1(F, 12), Out::Low, Rst::Deep),                                  // TBT_FORCE_PWR_2
    Unused(S1(F, 14), Rst::PltRst, Term::Pd20k),                          // not connected
    Nf(S1(F, 16), Mode::Native3, Rst::PwrOk, Term::None),                 // UART_16 (native3)
    Nf(S1(F, 17), Mode::Native2, Rst::Deep, Term::None),                  // UART_17 (native2)
    Gpo(S1(F, 18), Out::Low, Rst::PwrOk),                                 // HDMI_HPD_CTRL_2
    GpiInv(S1(F, 19), Route::Apic, Trig::Level, Rst::PltRst, Term::None), // EC_SCI_N
    Nf(S1(F, 20), Mode::Native2, Rst::Deep, Term::None),                  // UART_20 (native2)
    Gpi(S1(F, 21), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),       // EC_SMI_N
    Nf(S1(F, 22), Mode::Native3, Rst::PwrOk, Term::Pu20k),                // UART_22 (native3)
    GpiInv(S1(F, 23), Route::Smi, Trig::Edge, Rst::Deep, Term::Pd20k),    // TCH_PNL_INT_N
    Gpo(S1(G, 0), Out::Low, Rst::Deep),                                   // LED_CHG_N_2
    GpiInv(S1(G, 1), Route::Apic, Trig::Level, Rst::PltRst, Term::None),  // TPAD_INT_N
    Gpi(S1(G, 2), Route::Apic, Trig::Level, Rst::PltRst, Term::Pu20k),    // WLAN_WAKE_N
    Gpo(S1(G, 3), Out::High, Rst::PwrOk),                                 // LED_PWR_N_2
    Nf(S1(G, 4), Mode::Native1, Rst::PltRst, Term::None),                 // SD_4 (native1)
    Gpo(S1(G, 5), Out::High, Rst::PwrOk),                                 // NFC_EN_2
    Gpo(S1(G, 6), Out::High, Rst::PwrOk),                                 // FAN_PWR_EN_2
    Gpi(S1(G, 7), Route::Apic, Trig::Level, Rst::PwrOk, Term::None),      // WWAN_WAKE_N
    Gpo(S1(G, 8), Out::High, Rst::Deep),                                  // SPK_MUTE_N_2
    Gpo(S1(G, 9), Out::High, Rst::Deep),                                  // PEN_RST_N_2
    Gpo(S1(G, 10), Out::Low, Rst::Deep),                                  // WLAN_RST_N_2
    Unused(S1(G, 11), Rst::Deep, Term::None),                             // not connected
    Nf(S1(G, 12), Mode::Native3, Rst::PltRst, Term::Pu20k),               // SD_12 (native3)
    Gpi(S1(G, 14), Route::Apic, Trig::Level, Rst::Deep, Term::Pu20k),     // SD_CD_N
    Unused(S1(G, 15), Rst::PwrOk, Term::Pd20k),                           // not connected
    Unused(S1(G, 16), Rst::Deep, Term::None),                             // not connected
    Nf(S1(G, 17), Mode::Native2, Rst::PwrOk, Term::Native),               // SD_17 (native2)
    Nf(S1(G, 18), Mode::Native1, Rst::Deep, Term::None),                  // SD_18 (native1)
    Gpo(S1(G, 19), Out::High, Rst::PltRst),                               // WWAN_PWR_EN_2
    Unused(S1(G, 20), Rst::PwrOk, Term::None),                            // not connected
    Gpi(S1(G, 21), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k),    // LID_SW_N
    Unused(S1(G, 22), Rst::PwrOk, Term::None),                            // not connected
    Gpo(S1(G, 23), Out::High, Rst::Deep),                                 // TCH_PNL_RST_N_2
    Gpo(S1(H, 0), Out::Low, Rst::Deep),                                   // CAM_PWR_EN_2
    Nf(S1(H, 1), Mode::Native1, Rst::PwrOk, Term::None),                  // I2C_1 (native1)
    Nf(S1(H, 3), Mode::Native1, Rst::PltRst, Term::None),                 // I2C_3 (native1)
    Nf(S1(H, 4), Mode::Native1, Rst::PltRst, Term::Pu20k),                // I2C_4 (native1)
    Unused(S1(H, 5), Rst::PwrOk, Term::Pd20k),                            // not connected
    Nf(S1(H, 6), Mode::Native1, Rst::PwrOk, Term::None),                  // I2C_6 (native1)
    Gpi(S1(H, 8), Route::Smi, Trig::Edge, Rst::Deep, Term::Pd20k),        // PEN_DET_N
    Nf(S1(H, 9), Mode::Native1, Rst::Deep, Term::Pu20k),                  // I2C_9 (native1)
    Nf(S1(H, 10), Mode::Native3, Rst::PltRst, Term::None),                // I2C_10 (native3)
    Nf(S1(H, 11), Mode::Native3, Rst::PltRst, Term::None),                // I2C_11 (native3)
    Nf(S1(H, 12), Mode::Native3, Rst::PltRst, Term::Pu20k),               // I2C_12 (native3)
    Unused(S1(H, 13), Rst::PwrOk, Term::None),                            // not connected
    Nf(S1(H, 14), Mode::Native3, Rst::PwrOk, Term::None),                 // I2C_14 (native3)
    Nf(S1(H, 15), Mode::Native1, Rst::PltRst, Term::Native),              // I2C_15 (native1)
    Gpo(S1(H, 16), Out::High, Rst::PwrOk),                                // SSD_PWR_EN_2
    Nf(S1(H, 17), Mode::Native2, Rst::PltRst, Term::Pu20k),               // I2C_17 (native2)
    Gpi(S1(H, 18), Route::Apic, Trig::Level, Rst::Deep, Term::Pu20k),     // BOARD_ID0
    Gpi(S1(H, 19), Route::None, Trig::Level, Rst::Deep, Term::Pu20k),     // BOARD_ID1
    Nf(S1(H, 20), Mode::Native1, Rst::Deep, Term::Native),                // I2C_20 (native1)
    Gpo(S1(H, 22), Out::High, Rst::PltRst),                               // BT_RADIO_DIS_N_2
    Gpi(S1(H, 23), Route::None, Trig::Level, Rst::PwrOk, Term::None),     // BOARD_ID2
    Gpo(S1(I, 0), Out::High, Rst::PltRst),                                // EC_WAKE_N_2
    Nf(S1(I, 1), Mode::Native1, Rst::Deep, Term::Native),                 // DDP_1 (native1)
    Gpi(S1(I, 3), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pu20k),      // BOARD_ID3
    Unused(S1(I, 4), Rst::Deep, Term::None),                              // not connected
    Gpi(S1(I, 5), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),      // MEM_CFG0
    Unused(S1(I, 6), Rst::PltRst, Term::Pd20k),                           // not connected
    Unused(S1(I, 8), Rst::PwrOk, Term::None),                             // not connected
    Nf(S1(I, 9), Mode::Native1, Rst::PltRst, Term::None),                 // DDP_9 (native1)
    Gpi(S1(I, 10), Route::None, Trig::Level, Rst::PwrOk, Term::None),     // MEM_CFG1
    Nf(S1(J, 0), Mode::Native2, Rst::Deep, Term::None),                   // DSW_0 (native2)
    Nf(S1(J, 1), Mode::Native1, Rst::PltRst, Term::Native),               // DSW_1 (native1)
    GpiInv(S1(J, 2), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),     // HP_JACK_DET_2
    Gpo(S1(J, 3), Out::High, Rst::PltRst),                                // CRD_RST_N_2
    Nf(S1(J, 4), Mode::Native1, Rst::Deep, Term::None),                   // DSW_4 (native1)
    Gpi(S1(J, 5), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pu20k),      // DOCK_DET_N_2
    Nf(S1(J, 6), Mode::Native1, Rst::Deep, Term::None),                   // DSW_6 (native1)
    Nf(S1(J, 7), Mode::Native1, Rst::Deep, Term::Pu20k),                  // DSW_7 (native1)
    Gpo(S1(J, 10), Out::High, Rst::PwrOk),                                // AUDIO_AMP_EN_2
    Nf(S1(J, 11), Mode::Native2, Rst::Deep, Term::None),                  // DSW_11 (native2)
};

// 132 pads (series 1).
constinit const GPIO_TABLE_ENTRY mGpioBoard64[132] = {
    Gpi(S1(A, 0), Route::Apic, Trig::Level, Rst::PltRst, Term::None),    // TBT_INT_N
    Nf(S1(A, 2), Mode::Native1, Rst::PwrOk, Term::Native),               // LPC_2 (native1)
    Nf(S1(A, 3), Mode::Native1, Rst::PwrOk, Term::None),                 // LPC_3 (native1)
    Nf(S1(A, 5), Mode::Native2, Rst::PltRst, Term::None),                // LPC_5 (native2)
    GpiInv(S1(A, 7), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),    // CODEC_INT_N
    Nf(S1(A, 11), Mode::Native3, Rst::Deep, Term::None),                 // LPC_11 (native3)
    Gpi(S1(A, 12), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),    // FPS_INT_N
    Nf(S1(A, 13), Mode::Native1, Rst::PltRst, Term::Native),             // LPC_13 (native1)
    Unused(S1(A, 14), Rst::PltRst, Term::Pd20k),                         // not connected
    Gpi(S1(A, 15), Route::Smi, Trig::Edge, Rst::Deep, Term::Pu20k),      // SENSOR_HUB_INT_N
    Gpi(S1(A, 16), Route::None, Trig::Level, Rst::Deep, Term::None),     // ACC_INT
    Unused(S1(A, 17), Rst::PltRst, Term::None),                          // not connected
    GpiInv(S1(A, 18), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pu20k), // KB_DET_N
    Gpo(S1(A, 20), Out::Low, Rst::PwrOk),                                // LCD_VDD_EN
    Unused(S1(A, 22), Rst::Deep, Term::None),                            // not connected
    Nf(S1(A, 23), Mode::Native3, Rst::Deep, Term::Pu20k),                // LPC_23 (native3)
    Gpo(S1(B, 3), Out::High, Rst::PltRst),                               // KB_BKLT_EN
    Gpi(S1(B, 4), Route::Smi, Trig::Edge, Rst::PltRst, Term::None),      // AC_PRESENT
    Gpo(S1(B, 6), Out::High, Rst::Deep),                                 // TPM_RST_N
    Unused(S1(B, 7), Rst::Deep, Term::None),                             // not connected
    Nf(S1(B, 8), Mode::Native1, Rst::PwrOk, Term::None),                 // SPI1_8 (native1)
    Nf(S1(B, 10), Mode::Native1, Rst::Deep, Term::None),                 // SPI1_10 (native1)
    Nf(S1(B, 12), Mode::Native3, Rst::PwrOk, Term::Pu20k),               // SPI1_12 (native3)
    Nf(S1(B, 13), Mode::Native3, Rst::PltRst, Term::None),               // SPI1_13 (native3)
    Gpi(S1(B, 14), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pu20k),    // NFC_INT_N
    Gpi(S1(B, 15), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),     // DGPU_PWROK
    Nf(S1(B, 16), Mode::Native3, Rst::Deep, Term::None),                 // SPI1_16 (native3)
    Nf(S1(B, 17), Mode::Native2, Rst::PwrOk, Term::Pu20k),               // SPI1_17 (native2)
    Nf(S1(B, 18), Mode::Native3, Rst::PwrOk, Term::Native),              // SPI1_18 (native3)
    Gpi(S1(B, 19), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pd20k),    // SIM_DET_N
    Nf(S1(B, 21), Mode::Native1, Rst::PwrOk, Term::Pu20k),               // SPI1_21 (native1)
    Gpo(S1(B, 22), Out::Low, Rst::Deep),                                 // FPS_RST_N
    Nf(S1(B, 23), Mode::Native2, Rst::Deep, Term::None),                 // SPI1_23 (native2)
    Gpi(S1(C, 1), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),      // USB_OC_N
    Nf(S1(C, 2), Mode::Native1, Rst::PwrOk, Term::None),                 // SMB_2 (native1)
    Nf(S1(C, 3), Mode::Native2, Rst::Deep, Term::Pu20k),                 // SMB_3 (native2)
    Gpo(S1(C, 4), Out::High, Rst::PwrOk),                                // USB_PWR_EN
    Unused(S1(C, 5), Rst::Deep, Term::Pd20k),                            // not connected
    Nf(S1(C, 7), Mode::Native2, Rst::PwrOk, Term::Pu20k),                // SMB_7 (native2)
    Nf(S1(C, 9), Mode::Native2, Rst::PwrOk, Term::Native),               // SMB_9 (native2)
    Unused(S1(C, 10), Rst::PltRst, Term::Pd20k),                         // not connected
    Nf(S1(C, 11), Mode::Native1, Rst::PltRst, Term::None),               // SMB_11 (native1)
    Nf(S1(C, 13), Mode::Native1, Rst::Deep, Term::Pu20k),                // SMB_13 (native1)
    Nf(S1(C, 15), Mode::Native3, Rst::Deep, Term::None),                 // SMB_15 (native3)
    Gpi(S1(C, 16), Route::Sci, Trig::Edge, Rst::PltRst, Term::None),     // TPM_IRQ_N
    Nf(S1(C, 17), Mode::Native1, Rst::PwrOk, Term::Native),              // SMB_17 (native1)
    Gpo(S1(C, 18), Out::Low, Rst::PltRst),                               // WWAN_RST_N
    Gpo(S1(C, 20), Out::High, Rst::Deep),                                // SENSOR_HUB_RST_N
    Gpo(S1(C, 21), Out::Low, Rst::PltRst),                               // CODEC_PWR_EN
    Unused(S1(C, 22), Rst::Deep, Term::None),                            // not connected
    Gpi(S1(C, 23), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),      // BAT_ALERT_N
    Gpi(S1(D, 2), Route::Apic, Trig::Level, Rst::PltRst, Term::None),    // EC_SCI_N
    Gpi(S1(D, 4), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),       // EC_SMI_N
    Gpo(S1(D, 5), Out::High, Rst::PwrOk),                                // PCIE_SLOT_PERST_N
    Gpi(S1(D, 6), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pd20k),    // TCH_PNL_INT_N
    Gpi(S1(D, 11), Route::Apic, Trig::Level, Rst::PltRst, Term::Pu20k),  // TPAD_INT_N
    Nf(S1(D, 15), Mode::Native1, Rst::PltRst, Term::Pu20k),              // I2C_15 (native1)
    Nf(S1(D, 16), Mode::Native1, Rst::Deep, Term::Native),               // I2C_16 (native1)
    Unused(S1(D, 17), Rst::PwrOk, Term::None),                           // not connected
    Gpi(S1(D, 18), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),     // WLAN_WAKE_N
    Nf(S1(D, 21), Mode::Native1, Rst::PltRst, Term::None),               // I2C_21 (native1)
    Gpi(S1(D, 22), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),     // WWAN_WAKE_N
    Nf(S1(D, 23), Mode::Native2, Rst::Deep, Term::None),                 // I2C_23 (native2)
    Nf(S1(E, 0), Mode::Native1, Rst::PltRst, Term::Native),              // SATA_0 (native1)
    Nf(S1(E, 1), Mode::Native2, Rst::Deep, Term::None),                  // SATA_1 (native2)
    Gpo(S1(E, 4), Out::Low, Rst::Deep),                                  // DGPU_PWR_EN
    Gpo(S1(E, 7), Out::High, Rst::Deep),                                 // DGPU_RST_N
    Gpi(S1(E, 8), Route::Apic, Trig::Level, Rst::Deep, Term::Pd20k),     // SD_CD_N
    Nf(S1(E, 9), Mode::Native1, Rst::PwrOk, Term::Pu20k),                // SATA_9 (native1)
    Nf(S1(E, 10), Mode::Native1, Rst::Deep, Term::None),                 // SATA_10 (native1)
    Gpo(S1(F, 0), Out::High, Rst::Deep),                                 // M2_SSD_RST_N
    Unused(S1(F, 3), Rst::PltRst, Term::None),                           // not connected
    Gpo(S1(F, 6), Out::High, Rst::PwrOk),                                // WLAN_PERST_N
    Nf(S1(F, 8), Mode::Native2, Rst::Deep, Term::None),                  // UART_8 (native2)
    Gpi(S1(F, 9), Route::Sci, Trig::Edge, Rst::PltRst, Term::None),      // LID_SW_N
    Nf(S1(F, 10), Mode::Native2, Rst::Deep, Term::None),                 // UART_10 (native2)
    Gpo(S1(F, 12), Out::High, Rst::PwrOk),                               // TBT_FORCE_PWR
    Gpo(S1(F, 14), Out::High, Rst::Deep),                                // HDMI_HPD_CTRL
    Gpi(S1(F, 15), Route::Smi, Trig::Edge, Rst::Deep, Term::Pu20k),      // PEN_DET_N
    Nf(S1(F, 16), Mode::Native1, Rst::Deep, Term::None),                 // UART_16 (native1)
    Gpo(S1(F, 17), Out::Low, Rst::PltRst),                               // LED_CHG_N
    GpiInv(S1(F, 18), Route::Smi, Trig::Edge, Rst::Deep, Term::None),    // BOARD_ID0
    GpiInv(S1(F, 19), Route::Apic, Trig::Level, Rst::PwrOk, Term::None), // BOARD_ID1
    Nf(S1(F, 20), Mode::Native1, Rst::PltRst, Term::None),               // UART_20 (native1)
    Unused(S1(F, 21), Rst::PltRst, Term::None),                          // not connected
    Gpi(S1(F, 22), Route::None, Trig::Level, Rst::Deep, Term::Pd20k),    // BOARD_ID2
    Unused(S1(F, 23), Rst::Deep, Term::None),                            // not connected
    Nf(S1(G, 0), Mode::Native1, Rst::Deep, Term::None),                  // SD_0 (native1)
    Nf(S1(G, 1), Mode::Native1, Rst::PwrOk, Term::Pu20k),                // SD_1 (native1)
    Unused(S1(G, 2), Rst::PwrOk, Term::None),                            // not connected
    GpiInv(S1(G, 3), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pd20k),   // BOARD_ID3
    Nf(S1(G, 6), Mode::Native3, Rst::PltRst, Term::Pu20k),               // SD_6 (native3)
    Unused(S1(G, 7), Rst::PwrOk, Term::Pd20k),                           // not connected
    Nf(S1(G, 10), Mode::Native3, Rst::Deep, Term::None),                 // SD_10 (native3)
    Gpi(S1(G, 11), Route::Smi, Trig::Edge, Rst::PltRst, Term::None),     // MEM_CFG0
    Unused(S1(G, 13), Rst::PltRst, Term::Pd20k),                         // not connected
    Nf(S1(G, 14), Mode::Native3, Rst::PwrOk, Term::None),                // SD_14 (native3)
    GpiInv(S1(G, 16), Route::Smi, Trig::Edge, Rst::Deep, Term::Pu20k),   // MEM_CFG1
    Gpo(S1(G, 17), Out::Low, Rst::Deep),                                 // LED_PWR_N
    Unused(S1(G, 18), Rst::Deep, Term::Pd20k),                           // not connected
    GpiInv(S1(G, 19), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),  // HP_JACK_DET
    Unused(S1(G, 22), Rst::PltRst, Term::None),                          // not connected
    Unused(S1(H, 0), Rst::PwrOk, Term::None),                            // not connected
    Nf(S1(H, 1), Mode::Native2, Rst::PltRst, Term::Pu20k),               // I2C_1 (native2)
    Unused(S1(H, 3), Rst::Deep, Term::None),                             // not connected
    Gpo(S1(H, 4), Out::High, Rst::PwrOk),                                // NFC_EN
    Nf(S1(H, 6), Mode::Native3, Rst::PltRst, Term::Native),              // I2C_6 (native3)
    Unused(S1(H, 8), Rst::PwrOk, Term::None),                            // not connected
    GpiInv(S1(H, 9), Route::Apic, Trig::Level, Rst::Deep, Term::None),   // DOCK_DET_N
    Gpi(S1(H, 10), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k),  // TBT_INT_N_2
    Gpo(S1(H, 11), Out::Low, Rst::PltRst),                               // FAN_PWR_EN
    Gpo(S1(H, 12), Out::Low, Rst::PltRst),                               // SPK_MUTE_N
    Nf(S1(H, 13), Mode::Native2, Rst::PwrOk, Term::None),                // I2C_13 (native2)
    Unused(S1(H, 14), Rst::PwrOk, Term::None),                           // not connected
    Unused(S1(H, 16), Rst::Deep, Term::None),                            // not connected
    Nf(S1(H, 17), Mode::Native3, Rst::PwrOk, Term::None),                // I2C_17 (native3)
    Unused(S1(H, 18), Rst::PltRst, Term::None),                          // not connected
    Gpo(S1(H, 19), Out::High, Rst::Deep),                                // PEN_RST_N
    Nf(S1(H, 20), Mode::Native2, Rst::PwrOk, Term::None),                // I2C_20 (native2)
    Nf(S1(H, 23), Mode::Native1, Rst::Deep, Term::None),                 // I2C_23 (native1)
    Unused(S1(I, 0), Rst::PwrOk, Term::None),                            // not connected
    Gpo(S1(I, 3), Out::Low, Rst::PwrOk),                                 // WLAN_RST_N
    Gpi(S1(I, 6), Route::Apic, Trig::Level, Rst::Deep, Term::None),      // CODEC_INT_N_2
    Gpi(S1(I, 7), Route::Smi, Trig::Edge, Rst::Deep, Term::Pu20k),       // FPS_INT_N_2
    Nf(S1(I, 8), Mode::Native3, Rst::Deep, Term::Pu20k),                 // DDP_8 (native3)
    Nf(S1(I, 10), Mode::Native3, Rst::Deep, Term::None),                 // DDP_10 (native3)
    Nf(S1(J, 1), Mode::Native1, Rst::Deep, Term::None),                  // DSW_1 (native1)
    Nf(S1(J, 2), Mode::Native3, Rst::Deep, Term::None),                  // DSW_2 (native3)
    Gpo(S1(J, 3), Out::Low, Rst::Deep),                                  // WWAN_PWR_EN
    Nf(S1(J, 6), Mode::Native3, Rst::PltRst, Term::Pu20k),               // DSW_6 (native3)
    Nf(S1(J, 7), Mode::Native1, Rst::PwrOk, Term::None),                 // DSW_7 (native1)
    Nf(S1(J, 8), Mode::Native1, Rst::PwrOk, Term::None),                 // DSW_8 (native1)
};

// 17 pads (series 1).
constinit const GPIO_TABLE_ENTRY mGpioBoard64Second[17] = {
    Nf(S1(A, 16), Mode::Native3, Rst::PltRst, Term::Pu20k),                // LPC_16 (native3)
    Nf(S1(A, 20), Mode::Native3, Rst::PltRst, Term::None),                 // LPC_20 (native3)
    Nf(S1(C, 0), Mode::Native3, Rst::Deep, Term::Pu20k),                   // SMB_0 (native3)
    Gpi(S1(C, 13), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k),    // SENSOR_HUB_INT_N
    Nf(S1(C, 16), Mode::Native1, Rst::PwrOk, Term::None),                  // SMB_16 (native1)
    Nf(S1(D, 2), Mode::Native2, Rst::PltRst, Term::Native),                // I2C_2 (native2)
    Gpo(S1(D, 15), Out::High, Rst::PltRst),                                // TCH_PNL_RST_N
    Gpo(S1(F, 0), Out::High, Rst::PwrOk),                                  // CAM_PWR_EN
    Gpi(S1(F, 10), Route::None, Trig::Level, Rst::PltRst, Term::None),     // ACC_INT
    Gpi(S1(F, 20), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),      // KB_DET_N
    Gpo(S1(G, 13), Out::High, Rst::PltRst),                                // SSD_PWR_EN
    GpiInv(S1(G, 14), Route::Apic, Trig::Level, Rst::PltRst, Term::Pd20k), // AC_PRESENT
    Unused(S1(G, 15), Rst::Deep, Term::Pd20k),                             // not connected
    GpiInv(S1(I, 0), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pd20k),     // NFC_INT_N
    Nf(S1(I, 1), Mode::Native3, Rst::Deep, Term::Native),                  // DDP_1 (native3)
    Unused(S1(J, 0), Rst::PltRst, Term::None),                             // not connected
    Nf(S1(J, 5), Mode::Native1, Rst::PwrOk, Term::Pu20k),                  // DSW_5 (native1)
};

// 149 pads (series 2).
constinit const GPIO_TABLE_ENTRY mGpioBoardDefault[149] = {
    Nf(S2(A, 0), Mode::Native3, Rst::Deep, Term::Pu20k),                // LPC_0 (native3)
    Nf(S2(A, 1), Mode::Native1, Rst::Deep, Term::None),                 // LPC_1 (native1)
    Gpi(S2(A, 2), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),    // DGPU_PWROK
    Nf(S2(A, 3), Mode::Native2, Rst::Deep, Term::Pu20k),                // LPC_3 (native2)
    Nf(S2(A, 4), Mode::Native1, Rst::PwrOk, Term::Native),              // LPC_4 (native1)
    Nf(S2(A, 5), Mode::Native1, Rst::PltRst, Term::Native),             // LPC_5 (native1)
    Nf(S2(A, 6), Mode::Native1, Rst::PltRst, Term::Pu20k),              // LPC_6 (native1)
    Gpi(S2(A, 7), Route::Apic, Trig::Level, Rst::Deep, Term::Pu20k),    // SIM_DET_N
    Nf(S2(A, 10), Mode::Native1, Rst::Deep, Term::Native),              // LPC_10 (native1)
    Gpi(S2(A, 11), Route::None, Trig::Level, Rst::Deep, Term::Pu20k),   // USB_OC_N
    Gpo(S2(A, 12), Out::High, Rst::Deep),                               // BT_RADIO_DIS_N
    Unused(S2(A, 13), Rst::PwrOk, Term::None),                          // not connected
    Nf(S2(A, 14), Mode::Native2, Rst::Deep, Term::Pu20k),               // LPC_14 (native2)
    GpiInv(S2(A, 15), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k), // TPM_IRQ_N
    Nf(S2(A, 17), Mode::Native1, Rst::PltRst, Term::None),              // LPC_17 (native1)
    Nf(S2(A, 18), Mode::Native2, Rst::PltRst, Term::None),              // LPC_18 (native2)
    Gpo(S2(A, 19), Out::High, Rst::Deep),                               // EC_WAKE_N
    Gpi(S2(A, 20), Route::Smi, Trig::Edge, Rst::PltRst, Term::None),    // BAT_ALERT_N
    Gpi(S2(A, 22), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),     // EC_SCI_N
    Nf(S2(A, 23), Mode::Native3, Rst::PwrOk, Term::None),               // LPC_23 (native3)
    Gpo(S2(B, 0), Out::High, Rst::Deep),                                // CRD_RST_N
    Unused(S2(B, 2), Rst::Deep, Term::Pd20k),                           // not connected
    Nf(S2(B, 3), Mode::Native1, Rst::PwrOk, Term::None),                // SPI1_3 (native1)
    Nf(S2(B, 4), Mode::Native2, Rst::PwrOk, Term::Pu20k),               // SPI1_4 (native2)
    Unused(S2(B, 5), Rst::PwrOk, Term::None),                           // not connected
    Gpo(S2(B, 6), Out::High, Rst::PltRst),                              // AUDIO_AMP_EN
    Nf(S2(B, 7), Mode::Native1, Rst::Deep, Term::Native),               // SPI1_7 (native1)
    Nf(S2(B, 8), Mode::Native2, Rst::Deep, Term::Pu20k),                // SPI1_8 (native2)
    Unused(S2(B, 9), Rst::PltRst, Term::None),                          // not connected
    Gpo(S2(B, 10), Out::Low, Rst::PwrOk),                               // LCD_VDD_EN
    Nf(S2(B, 11), Mode::Native1, Rst::PltRst, Term::None),              // SPI1_11 (native1)
    Nf(S2(B, 12), Mode::Native2, Rst::PwrOk, Term::Pu20k),              // SPI1_12 (native2)
    Unused(S2(B, 13), Rst::PwrOk, Term::None),                          // not connected
    GpiInv(S2(B, 14), Route::Apic, Trig::Level, Rst::Deep, Term::None), // EC_SMI_N
    Nf(S2(B, 16), Mode::Native3, Rst::PwrOk, Term::Pu20k),              // SPI1_16 (native3)
    Gpo(S2(B, 17), Out::High, Rst::Deep),                               // KB_BKLT_EN
    Nf(S2(B, 18), Mode::Native1, Rst::Deep, Term::None),                // SPI1_18 (native1)
    Gpi(S2(B, 19), Route::Apic, Trig::Level, Rst::Deep, Term::Pu20k),   // TCH_PNL_INT_N
    Nf(S2(B, 20), Mode::Native1, Rst::PwrOk, Term::Native),             // SPI1_20 (native1)
    Gpi(S2(B, 21), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),     // TPAD_INT_N
    Gpi(S2(B, 22), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k),  // WLAN_WAKE_N
    Gpo(S2(B, 23), Out::Low, Rst::PwrOk),                               // TPM_RST_N
    Gpi(S2(C, 0), Route::Sci, Trig::Edge, Rst::PltRst, Term::None),     // WWAN_WAKE_N
    Gpo(S2(C, 1), Out::Low, Rst::PltRst),                               // FPS_RST_N
    Nf(S2(C, 2), Mode::Native2, Rst::Deep, Term::None),                 // SMB_2 (native2)
    Unused(S2(C, 3), Rst::Deep, Term::None),                            // not connected
    Gpo(S2(C, 4), Out::Low, Rst::Deep),                                 // USB_PWR_EN
    Nf(S2(C, 6), Mode::Native1, Rst::PwrOk, Term::Native),              // SMB_6 (native1)
    Nf(S2(C, 7), Mode::Native3, Rst::PwrOk, Term::None),                // SMB_7 (native3)
    Nf(S2(C, 8), Mode::Native1, Rst::PltRst, Term::Pu20k),              // SMB_8 (native1)
    Gpo(S2(C, 9), Out::Low, Rst::PwrOk),                                // WWAN_RST_N
    Nf(S2(C, 10), Mode::Native1, Rst::Deep, Term::None),                // SMB_10 (native1)
    Unused(S2(C, 11), Rst::PltRst, Term::Pd20k),                        // not connected
    Gpi(S2(C, 12), Route::Sci, Trig::Edge, Rst::Deep, Term::None),      // SD_CD_N
    Gpo(S2(C, 13), Out::Low, Rst::PwrOk),                               // SENSOR_HUB_RST_N
    Unused(S2(C, 14), Rst::PltRst, Term::Pd20k),                        // not connected
    Gpo(S2(C, 15), Out::Low, Rst::PltRst),                              // CODEC_PWR_EN
    Nf(S2(C, 16), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // SMB_16 (native1)
    Nf(S2(C, 17), Mode::Native2, Rst::PwrOk, Term::Pu20k),              // SMB_17 (native2)
    Nf(S2(C, 18), Mode::Native1, Rst::PwrOk, Term::None),               // SMB_18 (native1)
    Nf(S2(C, 19), Mode::Native1, Rst::Deep, Term::Pu20k),               // SMB_19 (native1)
    Gpo(S2(C, 20), Out::Low, Rst::PwrOk),                               // PCIE_SLOT_PERST_N
    Unused(S2(C, 21), Rst::PltRst, Term::Pd20k),                        // not connected
    Nf(S2(C, 22), Mode::Native2, Rst::PwrOk, Term::None),               // SMB_22 (native2)
    Nf(S2(C, 23), Mode::Native2, Rst::Deep, Term::Pu20k),               // SMB_23 (native2)
    Unused(S2(D, 0), Rst::Deep, Term::None),                            // not connected
    Nf(S2(D, 2), Mode::Native2, Rst::PltRst, Term::None),               // I2C_2 (native2)
    Nf(S2(D, 3), Mode::Native1, Rst::PwrOk, Term::None),                // I2C_3 (native1)
    Nf(S2(D, 4), Mode::Native2, Rst::Deep, Term::Pu20k),                // I2C_4 (native2)
    GpiInv(S2(D, 5), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pu20k),  // LID_SW_N
    GpiInv(S2(D, 7), Route::Sci, Trig::Edge, Rst::PltRst, Term::None),  // PEN_DET_N
    Nf(S2(D, 8), Mode::Native3, Rst::PltRst, Term::None),               // I2C_8 (native3)
    Gpi(S2(D, 10), Route::Apic, Trig::Level, Rst::PwrOk, Term::None),   // BOARD_ID0
    Gpo(S2(D, 11), Out::High, Rst::PwrOk),                              // DGPU_PWR_EN
    Unused(S2(D, 12), Rst::PltRst, Term::Pd20k),                        // not connected
    Nf(S2(D, 13), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // I2C_13 (native1)
    Nf(S2(D, 14), Mode::Native1, Rst::Deep, Term::Native),              // I2C_14 (native1)
    Gpo(S2(D, 15), Out::Low, Rst::PltRst),                              // DGPU_RST_N
    Gpo(S2(D, 16), Out::Low, Rst::PltRst),                              // M2_SSD_RST_N
    Nf(S2(D, 17), Mode::Native1, Rst::Deep, Term::Native),              // I2C_17 (native1)
    Unused(S2(D, 18), Rst::PltRst, Term::Pd20k),                        // not connected
    Gpo(S2(D, 19), Out::High, Rst::PwrOk),                              // WLAN_PERST_N
    Unused(S2(D, 20), Rst::PwrOk, Term::Pd20k),                         // not connected
    Gpo(S2(D, 21), Out::High, Rst::Deep),                               // TBT_FORCE_PWR
    Gpo(S2(D, 22), Out::Low, Rst::PwrOk),                               // HDMI_HPD_CTRL
    Gpi(S2(D, 23), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),   // BOARD_ID1
    Nf(S2(E, 0), Mode::Native2, Rst::PwrOk, Term::None),                // SATA_0 (native2)
    Gpo(S2(E, 1), Out::High, Rst::PwrOk),                               // LED_CHG_N
    Unused(S2(E, 2), Rst::PltRst, Term::Pd20k),                         // not connected
    Nf(S2(E, 3), Mode::Native1, Rst::PwrOk, Term::None),                // SATA_3 (native1)
    Gpo(S2(E, 4), Out::Low, Rst::Deep),                                 // LED_PWR_N
    Gpo(S2(E, 5), Out::High, Rst::PwrOk),                               // NFC_EN
    Nf(S2(E, 6), Mode::Native1, Rst::Deep, Term::None),                 // SATA_6 (native1)
    Nf(S2(E, 7), Mode::Native1, Rst::PwrOk, Term::Native),              // SATA_7 (native1)
    Nf(S2(E, 8), Mode::Native1, Rst::PltRst, Term::None),               // SATA_8 (native1)
    Nf(S2(E, 9), Mode::Native3, Rst::Deep, Term::None),                 // SATA_9 (native3)
    Gpo(S2(E, 10), Out::High, Rst::Deep),                               // FAN_PWR_EN
    GpiInv(S2(E, 11), Route::Smi, Trig::Edge, Rst::PwrOk, Term::None),  // BOARD_ID2
    Nf(S2(E, 12), Mode::Native1, Rst::PltRst, Term::Native),            // SATA_12 (native1)
    Gpo(S2(E, 13), Out::High, Rst::Deep),                               // SPK_MUTE_N
    Nf(S2(E, 14), Mode::Native2, Rst::Deep, Term::None),                // SATA_14 (native2)
    Nf(S2(E, 15), Mode::Native2, Rst::PwrOk, Term::Pu20k),              // SATA_15 (native2)
    Nf(S2(E, 16), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // SATA_16 (native1)
    Nf(S2(E, 17), Mode::Native2, Rst::Deep, Term::Pu20k),               // SATA_17 (native2)
    Nf(S2(E, 18), Mode::Native3, Rst::Deep, Term::Pu20k),               // SATA_18 (native3)
    Gpi(S2(E, 19), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),   // BOARD_ID3
    Gpo(S2(E, 20), Out::Low, Rst::PwrOk),                               // PEN_RST_N
    Gpi(S2(E, 21), Route::Smi, Trig::Edge, Rst::Deep, Term::None),      // MEM_CFG0
    Gpi(S2(E, 22), Route::Apic, Trig::Level, Rst::PwrOk, Term::None),   // MEM_CFG1
    Nf(S2(E, 23), Mode::Native1, Rst::PwrOk, Term::None),               // SATA_23 (native1)
    Unused(S2(F, 0), Rst::PltRst, Term::Pd20k),                         // not connected
    Nf(S2(F, 1), Mode::Native2, Rst::Deep, Term::Native),               // UART_1 (native2)
    Nf(S2(F, 2), Mode::Native2, Rst::PwrOk, Term::None),                // UART_2 (native2)
    Nf(S2(F, 3), Mode::Native2, Rst::Deep, Term::Native),               // UART_3 (native2)
    Nf(S2(F, 4), Mode::Native3, Rst::PltRst, Term::Native),             // UART_4 (native3)
    Unused(S2(F, 6), Rst::Deep, Term::Pd20k),                           // not connected
    Unused(S2(F, 7), Rst::PwrOk, Term::Pd20k),                          // not connected
    Nf(S2(F, 9), Mode::Native3, Rst::PltRst, Term::Native),             // UART_9 (native3)
    Nf(S2(F, 10), Mode::Native1, Rst::Deep, Term::Native),              // UART_10 (native1)
    Nf(S2(F, 11), Mode::Native2, Rst::PwrOk, Term::Pu20k),              // UART_11 (native2)
    Gpi(S2(F, 12), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),    // HP_JACK_DET
    Nf(S2(F, 13), Mode::Native1, Rst::PltRst, Term::Native),            // UART_13 (native1)
    Nf(S2(F, 14), Mode::Native3, Rst::Deep, Term::None),                // UART_14 (native3)
    Gpi(S2(F, 15), Route::None, Trig::Level, Rst::PwrOk, Term::Pu20k),  // DOCK_DET_N
    Unused(S2(F, 16), Rst::PltRst, Term::None),                         // not connected
    Nf(S2(F, 17), Mode::Native2, Rst::Deep, Term::None),                // UART_17 (native2)
    Nf(S2(F, 18), Mode::Native2, Rst::PltRst, Term::None),              // UART_18 (native2)
    Unused(S2(F, 19), Rst::Deep, Term::None),                           // not connected
    Unused(S2(F, 20), Rst::PltRst, Term::Pd20k),                        // not connected
    Gpo(S2(F, 21), Out::High, Rst::PwrOk),                              // WLAN_RST_N
    Gpi(S2(F, 22), Route::None, Trig::Level, Rst::PwrOk, Term::Pu20k),  // TBT_INT_N
    Nf(S2(F, 23), Mode::Native2, Rst::PwrOk, Term::Native),             // UART_23 (native2)
    Gpo(S2(G, 0), Out::High, Rst::PwrOk),                               // WWAN_PWR_EN
    Nf(S2(G, 1), Mode::Native1, Rst::PwrOk, Term::None),                // SD_1 (native1)
    Unused(S2(G, 2), Rst::PwrOk, Term::None),                           // not connected
    Nf(S2(G, 3), Mode::Native3, Rst::Deep, Term::Pu20k),                // SD_3 (native3)
    Unused(S2(G, 4), Rst::PwrOk, Term::Pd20k),                          // not connected
    Gpi(S2(G, 5), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),     // CODEC_INT_N
    Unused(S2(G, 6), Rst::PltRst, Term::Pd20k),                         // not connected
    Nf(S2(J, 0), Mode::Native1, Rst::PltRst, Term::None),               // DSW_0 (native1)
    Gpo(S2(J, 2), Out::Low, Rst::Deep),                                 // TCH_PNL_RST_N
    Gpi(S2(J, 4), Route::Sci, Trig::Edge, Rst::PltRst, Term::None),     // FPS_INT_N
    Gpo(S2(J, 5), Out::Low, Rst::PltRst),                               // CAM_PWR_EN
    GpiInv(S2(J, 6), Route::Smi, Trig::Edge, Rst::Deep, Term::Pu20k),   // SENSOR_HUB_INT_N
    Nf(S2(J, 7), Mode::Native1, Rst::PltRst, Term::Native),             // DSW_7 (native1)
    Unused(S2(J, 8), Rst::PwrOk, Term::Pd20k),                          // not connected
    Gpo(S2(J, 9), Out::High, Rst::PwrOk),                               // SSD_PWR_EN
    Gpi(S2(J, 10), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),   // ACC_INT
    Gpo(S2(J, 11), Out::High, Rst::PwrOk),                              // BT_RADIO_DIS_N_2
};

// Single entry.
constinit const GPIO_TABLE_ENTRY mGpioSingleBoard9[1] = {
    Nf(S2(E, 1), Mode::Native1, Rst::PwrOk, Term::None), // SATA_1 (native1)
};

// Single entry.
constinit const GPIO_TABLE_ENTRY mGpioSingleBoard32[1] = {
    Gpo(S2(D, 12), Out::Low, Rst::PltRst), // EC_WAKE_N
};

// Single entry.
constinit const GPIO_TABLE_ENTRY mGpioSingleBoard33[1] = {
    Nf(S2(A, 23), Mode::Native1, Rst::PwrOk, Term::Pu20k), // LPC_23 (native1)
};

// Single entry.
constinit const GPIO_TABLE_ENTRY mGpioSingleBoard35[1] = {
    Unused(S2(D, 6), Rst::PwrOk, Term::Pd20k), // not connected
};

// Single entry.
constinit const GPIO_TABLE_ENTRY mGpioSingleBoard64[1] = {
    Nf(S1(J, 1), Mode::Native3, Rst::Deep, Term::None), // DSW_1 (native3)
};

// Single entry.
constinit const GPIO_TABLE_ENTRY mGpioSingleBoard65[1] = {
    Nf(S1(E, 6), Mode::Native1, Rst::PltRst, Term::Native), // SATA_6 (native1)
};

// Single entry.
constinit const GPIO_TABLE_ENTRY mGpioSingleBoard73[1] = {
    Gpo(S1(I, 7), Out::Low, Rst::Deep), // CRD_RST_N
};

// Single entry.
constinit const GPIO_TABLE_ENTRY mGpioSingleBoard80[1] = {
    Gpo(S1(D, 4), Out::Low, Rst::PltRst), // AUDIO_AMP_EN
};

// Single entry.
constinit const GPIO_TABLE_ENTRY mGpioSingleBoard97[1] = {
    Gpi(S2(B, 22), Route::None, Trig::Level, Rst::PltRst, Term::None), // KB_DET_N
};

// Single entry.
constinit const GPIO_TABLE_ENTRY mGpioSingleBoard98[1] = {
    Unused(S2(E, 16), Rst::PwrOk, Term::None), // not connected
};

// 35 values (boards 10 and 26).
constinit const UINT32 mValueBoard10[35] = {
    0x8A, 0x8C, 0x8E, 0x90, 0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E, 0xA0,
    0xA2, 0xA4, 0xA6, 0xA8, 0xAA, 0xAC, 0xAE, 0xB0, 0xB2, 0xB4, 0xB6, 0xB8,
    0xBA, 0xBC, 0xBE, 0xC0, 0xC2, 0xC4, 0xC6, 0xC8, 0xCA, 0xCC, 0xCE,
};
