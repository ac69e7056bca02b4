// Family B board data (boards 3, 7, 11, 12, 19, 27; series 2 pads).
//
// One line per pad: the helper names the pad's function (Gpo output, Gpi input, GpiInv inverted
// input, Nf native function, Unused), then its level or routes and trigger, its reset
// configuration and termination; the comment names the board signal.
#include "BoardTables.h"

using namespace GpioCfg;
using namespace PadGroups;

// 114-pad table.
constinit const GPIO_TABLE_ENTRY mGpioFamilyB[114] = {
    Nf(S2(A, 0), Mode::Native3, Rst::PwrOk, Term::None),                // LPC_0 (native3)
    Gpo(S2(A, 1), Out::High, Rst::PltRst),                              // TBT_FORCE_PWR
    Nf(S2(A, 2), Mode::Native1, Rst::PwrOk, Term::Native),              // LPC_2 (native1)
    Gpo(S2(A, 7), Out::Low, Rst::Deep),                                 // HDMI_HPD_CTRL
    Nf(S2(A, 9), Mode::Native3, Rst::PwrOk, Term::Pu20k),               // LPC_9 (native3)
    Nf(S2(A, 10), Mode::Native1, Rst::PwrOk, Term::None),               // LPC_10 (native1)
    Unused(S2(A, 11), Rst::Deep, Term::None),                           // not connected
    Nf(S2(A, 12), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // LPC_12 (native1)
    Gpi(S2(A, 16), Route::None, Trig::Level, Rst::Deep, Term::Pd20k),   // SD_CD_N
    Gpi(S2(A, 19), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),   // LID_SW_N
    Nf(S2(A, 22), Mode::Native3, Rst::Deep, Term::Native),              // LPC_22 (native3)
    Nf(S2(A, 23), Mode::Native2, Rst::PwrOk, Term::Pu20k),              // LPC_23 (native2)
    Nf(S2(B, 0), Mode::Native2, Rst::Deep, Term::Native),               // SPI1_0 (native2)
    Gpo(S2(B, 1), Out::Low, Rst::PltRst),                               // LED_CHG_N
    Gpo(S2(B, 2), Out::Low, Rst::Deep),                                 // LED_PWR_N
    Gpo(S2(B, 3), Out::Low, Rst::PltRst),                               // NFC_EN
    Nf(S2(B, 5), Mode::Native2, Rst::PltRst, Term::None),               // SPI1_5 (native2)
    Gpo(S2(B, 6), Out::Low, Rst::PwrOk),                                // FAN_PWR_EN
    Unused(S2(B, 7), Rst::PwrOk, Term::Pd20k),                          // not connected
    Gpi(S2(B, 8), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pu20k),    // PEN_DET_N
    Nf(S2(B, 10), Mode::Native2, Rst::PwrOk, Term::Pu20k),              // SPI1_10 (native2)
    Gpo(S2(B, 11), Out::Low, Rst::PwrOk),                               // SPK_MUTE_N
    Nf(S2(B, 12), Mode::Native2, Rst::PltRst, Term::Native),            // SPI1_12 (native2)
    Gpo(S2(B, 13), Out::Low, Rst::Deep),                                // PEN_RST_N
    Gpi(S2(B, 14), Route::Apic, Trig::Level, Rst::Deep, Term::None),    // BOARD_ID0
    Unused(S2(B, 16), Rst::PwrOk, Term::None),                          // not connected
    Nf(S2(B, 17), Mode::Native3, Rst::Deep, Term::Native),              // SPI1_17 (native3)
    Nf(S2(B, 18), Mode::Native1, Rst::Deep, Term::Native),              // SPI1_18 (native1)
    Gpo(S2(C, 1), Out::High, Rst::PwrOk),                               // WLAN_RST_N
    Gpo(S2(C, 2), Out::Low, Rst::Deep),                                 // WWAN_PWR_EN
    Nf(S2(C, 5), Mode::Native3, Rst::Deep, Term::None),                 // SMB_5 (native3)
    Gpo(S2(C, 6), Out::Low, Rst::Deep),                                 // TCH_PNL_RST_N
    GpiInv(S2(C, 7), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),   // BOARD_ID1
    Gpi(S2(C, 8), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k),  // BOARD_ID2
    GpiInv(S2(C, 9), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k), // BOARD_ID3
    Gpo(S2(C, 11), Out::High, Rst::PltRst),                             // CAM_PWR_EN
    Gpo(S2(C, 12), Out::Low, Rst::PwrOk),                               // SSD_PWR_EN
    Gpi(S2(C, 14), Route::Smi, Trig::Edge, Rst::PltRst, Term::None),    // MEM_CFG0
    Nf(S2(C, 15), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // SMB_15 (native1)
    Nf(S2(C, 16), Mode::Native1, Rst::PltRst, Term::Native),            // SMB_16 (native1)
    Nf(S2(C, 17), Mode::Native1, Rst::PwrOk, Term::Native),             // SMB_17 (native1)
    Unused(S2(C, 20), Rst::PltRst, Term::None),                         // not connected
    Gpi(S2(C, 21), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k), // MEM_CFG1
    Gpi(S2(C, 22), Route::None, Trig::Level, Rst::PltRst, Term::Pu20k), // HP_JACK_DET
    Nf(S2(C, 23), Mode::Native3, Rst::PwrOk, Term::None),               // SMB_23 (native3)
    Nf(S2(D, 0), Mode::Native3, Rst::PwrOk, Term::None),                // I2C_0 (native3)
    Nf(S2(D, 2), Mode::Native3, Rst::PltRst, Term::None),               // I2C_2 (native3)
    Nf(S2(D, 4), Mode::Native1, Rst::PwrOk, Term::None),                // I2C_4 (native1)
    Unused(S2(D, 5), Rst::PltRst, Term::None),                          // not connected
    Nf(S2(D, 7), Mode::Native3, Rst::PltRst, Term::None),               // I2C_7 (native3)
    Gpi(S2(D, 9), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),      // DOCK_DET_N
    Gpo(S2(D, 10), Out::Low, Rst::PltRst),                              // BT_RADIO_DIS_N
    Gpi(S2(D, 11), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),     // TBT_INT_N
    Unused(S2(D, 12), Rst::PwrOk, Term::None),                          // not connected
    Gpo(S2(D, 13), Out::Low, Rst::PltRst),                              // EC_WAKE_N
    Nf(S2(D, 15), Mode::Native3, Rst::PwrOk, Term::None),               // I2C_15 (native3)
    Nf(S2(D, 16), Mode::Native2, Rst::PltRst, Term::None),              // I2C_16 (native2)
    Gpi(S2(D, 17), Route::Apic, Trig::Level, Rst::PwrOk, Term::None),   // CODEC_INT_N
    Nf(S2(D, 18), Mode::Native3, Rst::Deep, Term::Pu20k),               // I2C_18 (native3)
    Nf(S2(D, 20), Mode::Native2, Rst::PwrOk, Term::Pu20k),              // I2C_20 (native2)
    Gpo(S2(D, 21), Out::High, Rst::PwrOk),                              // CRD_RST_N
    Gpi(S2(D, 22), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),   // FPS_INT_N
    Gpo(S2(D, 23), Out::High, Rst::Deep),                               // AUDIO_AMP_EN
    Nf(S2(E, 2), Mode::Native1, Rst::PwrOk, Term::None),                // SATA_2 (native1)
    Unused(S2(E, 3), Rst::PwrOk, Term::None),                           // not connected
    Nf(S2(E, 4), Mode::Native1, Rst::PltRst, Term::Native),             // SATA_4 (native1)
    Gpi(S2(E, 5), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k),  // SENSOR_HUB_INT_N
    Nf(S2(E, 6), Mode::Native2, Rst::PwrOk, Term::None),                // SATA_6 (native2)
    Nf(S2(E, 7), Mode::Native3, Rst::Deep, Term::Pu20k),                // SATA_7 (native3)
    Gpo(S2(E, 9), Out::Low, Rst::Deep),                                 // LCD_VDD_EN
    GpiInv(S2(E, 10), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k), // ACC_INT
    Gpo(S2(E, 11), Out::Low, Rst::PwrOk),                               // KB_BKLT_EN
    Gpo(S2(E, 13), Out::Low, Rst::PltRst),                              // TPM_RST_N
    Nf(S2(E, 14), Mode::Native3, Rst::PwrOk, Term::Pu20k),              // SATA_14 (native3)
    Gpo(S2(E, 16), Out::Low, Rst::PltRst),                              // FPS_RST_N
    Unused(S2(E, 17), Rst::PltRst, Term::Pd20k),                        // not connected
    Nf(S2(E, 18), Mode::Native1, Rst::PwrOk, Term::Native),             // SATA_18 (native1)
    Gpi(S2(E, 21), Route::None, Trig::Level, Rst::PwrOk, Term::Pd20k),  // KB_DET_N
    Unused(S2(E, 22), Rst::Deep, Term::Pd20k),                          // not connected
    Unused(S2(E, 23), Rst::Deep, Term::Pd20k),                          // not connected
    Unused(S2(F, 0), Rst::Deep, Term::Pd20k),                           // not connected
    Gpi(S2(F, 2), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pu20k),    // AC_PRESENT
    Gpo(S2(F, 3), Out::Low, Rst::PltRst),                               // USB_PWR_EN
    Nf(S2(F, 4), Mode::Native1, Rst::PltRst, Term::Pu20k),              // UART_4 (native1)
    Nf(S2(F, 6), Mode::Native2, Rst::PwrOk, Term::Pu20k),               // UART_6 (native2)
    Gpo(S2(F, 7), Out::High, Rst::PltRst),                              // WWAN_RST_N
    Gpo(S2(F, 8), Out::High, Rst::PwrOk),                               // SENSOR_HUB_RST_N
    Gpo(S2(F, 9), Out::Low, Rst::PltRst),                               // CODEC_PWR_EN
    Nf(S2(F, 11), Mode::Native1, Rst::PwrOk, Term::Native),             // UART_11 (native1)
    Gpo(S2(F, 12), Out::Low, Rst::PltRst),                              // PCIE_SLOT_PERST_N
    Nf(S2(F, 13), Mode::Native3, Rst::Deep, Term::None),                // UART_13 (native3)
    Nf(S2(F, 14), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // UART_14 (native1)
    Gpo(S2(F, 16), Out::Low, Rst::Deep),                                // DGPU_PWR_EN
    Nf(S2(F, 18), Mode::Native2, Rst::PltRst, Term::Pu20k),             // UART_18 (native2)
    Nf(S2(F, 19), Mode::Native1, Rst::PwrOk, Term::None),               // UART_19 (native1)
    Gpi(S2(F, 20), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),     // NFC_INT_N
    Gpo(S2(F, 21), Out::High, Rst::Deep),                               // DGPU_RST_N
    Nf(S2(F, 22), Mode::Native1, Rst::Deep, Term::None),                // UART_22 (native1)
    Nf(S2(F, 23), Mode::Native1, Rst::PltRst, Term::Native),            // UART_23 (native1)
    Unused(S2(G, 0), Rst::Deep, Term::Pd20k),                           // not connected
    Nf(S2(G, 1), Mode::Native2, Rst::Deep, Term::Native),               // SD_1 (native2)
    Gpi(S2(G, 2), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k),   // DGPU_PWROK
    Gpo(S2(G, 3), Out::Low, Rst::Deep),                                 // M2_SSD_RST_N
    Gpo(S2(G, 4), Out::Low, Rst::Deep),                                 // WLAN_PERST_N
    Unused(S2(G, 5), Rst::PwrOk, Term::None),                           // not connected
    Gpo(S2(G, 7), Out::Low, Rst::Deep),                                 // TBT_FORCE_PWR_2
    Nf(S2(J, 1), Mode::Native1, Rst::Deep, Term::None),                 // DSW_1 (native1)
    Gpo(S2(J, 2), Out::High, Rst::PltRst),                              // HDMI_HPD_CTRL_2
    Unused(S2(J, 3), Rst::PltRst, Term::None),                          // not connected
    Nf(S2(J, 4), Mode::Native2, Rst::Deep, Term::None),                 // DSW_4 (native2)
    Gpi(S2(J, 5), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),      // SIM_DET_N
    Gpo(S2(J, 8), Out::Low, Rst::PwrOk),                                // LED_CHG_N_2
    Unused(S2(J, 10), Rst::PltRst, Term::None),                         // not connected
    Gpo(S2(J, 11), Out::Low, Rst::PwrOk),                               // LED_PWR_N_2
};

// 32-pad table.
constinit const GPIO_TABLE_ENTRY mGpioFamilyBSecond3[32] = {
    Nf(S2(A, 0), Mode::Native3, Rst::Deep, Term::None),               // LPC_0 (native3)
    Gpo(S2(A, 23), Out::High, Rst::PltRst),                           // NFC_EN
    Nf(S2(B, 2), Mode::Native3, Rst::PltRst, Term::Native),           // SPI1_2 (native3)
    Nf(S2(B, 3), Mode::Native1, Rst::Deep, Term::Pu20k),              // SPI1_3 (native1)
    Gpo(S2(B, 4), Out::Low, Rst::Deep),                               // FAN_PWR_EN
    Gpi(S2(B, 9), Route::Apic, Trig::Level, Rst::PwrOk, Term::None),  // USB_OC_N
    Gpi(S2(B, 18), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pd20k), // TPM_IRQ_N
    Nf(S2(B, 20), Mode::Native1, Rst::Deep, Term::None),              // SPI1_20 (native1)
    Nf(S2(C, 6), Mode::Native1, Rst::PwrOk, Term::Pu20k),             // SMB_6 (native1)
    Unused(S2(C, 12), Rst::PltRst, Term::None),                       // not connected
    Gpo(S2(C, 14), Out::Low, Rst::Deep),                              // SPK_MUTE_N
    Gpo(S2(C, 15), Out::High, Rst::PltRst),                           // PEN_RST_N
    Nf(S2(C, 18), Mode::Native1, Rst::PltRst, Term::Native),          // SMB_18 (native1)
    Nf(S2(C, 23), Mode::Native1, Rst::PltRst, Term::Pu20k),           // SMB_23 (native1)
    Nf(S2(D, 2), Mode::Native1, Rst::Deep, Term::Pu20k),              // I2C_2 (native1)
    Gpo(S2(D, 10), Out::High, Rst::PltRst),                           // WLAN_RST_N
    Gpo(S2(D, 11), Out::High, Rst::PltRst),                           // WWAN_PWR_EN
    Unused(S2(D, 13), Rst::PwrOk, Term::None),                        // not connected
    Nf(S2(D, 14), Mode::Native1, Rst::PltRst, Term::Native),          // I2C_14 (native1)
    Nf(S2(D, 16), Mode::Native2, Rst::PltRst, Term::Native),          // I2C_16 (native2)
    Unused(S2(D, 18), Rst::PltRst, Term::Pd20k),                      // not connected
    Nf(S2(E, 0), Mode::Native2, Rst::PltRst, Term::None),             // SATA_0 (native2)
    Gpo(S2(E, 2), Out::Low, Rst::Deep),                               // TCH_PNL_RST_N
    Unused(S2(E, 7), Rst::Deep, Term::None),                          // not connected
    Gpo(S2(E, 11), Out::High, Rst::PwrOk),                            // CAM_PWR_EN
    Nf(S2(E, 20), Mode::Native3, Rst::PwrOk, Term::Native),           // SATA_20 (native3)
    Nf(S2(F, 5), Mode::Native2, Rst::Deep, Term::Native),             // UART_5 (native2)
    Unused(S2(F, 23), Rst::Deep, Term::Pd20k),                        // not connected
    Nf(S2(G, 3), Mode::Native2, Rst::Deep, Term::Pu20k),              // SD_3 (native2)
    Unused(S2(G, 6), Rst::PwrOk, Term::None),                         // not connected
    Gpo(S2(J, 4), Out::Low, Rst::PwrOk),                              // SSD_PWR_EN
    Gpo(S2(J, 5), Out::Low, Rst::PltRst),                             // BT_RADIO_DIS_N
};

// 28-pad table.
constinit const GPIO_TABLE_ENTRY mGpioFamilyBSecond7[28] = {
    Nf(S2(A, 0), Mode::Native1, Rst::PltRst, Term::None),             // LPC_0 (native1)
    Unused(S2(A, 1), Rst::PwrOk, Term::Pd20k),                        // not connected
    Gpo(S2(A, 16), Out::High, Rst::PwrOk),                            // EC_WAKE_N
    Unused(S2(A, 19), Rst::PwrOk, Term::None),                        // not connected
    Gpo(S2(B, 12), Out::Low, Rst::PwrOk),                             // CRD_RST_N
    Nf(S2(B, 14), Mode::Native1, Rst::Deep, Term::None),              // SPI1_14 (native1)
    Gpo(S2(B, 18), Out::Low, Rst::PwrOk),                             // AUDIO_AMP_EN
    Gpi(S2(B, 23), Route::Smi, Trig::Edge, Rst::Deep, Term::Pd20k),   // BAT_ALERT_N
    Unused(S2(C, 1), Rst::PwrOk, Term::None),                         // not connected
    Gpi(S2(C, 6), Route::Sci, Trig::Edge, Rst::PltRst, Term::None),   // EC_SCI_N
    Nf(S2(C, 18), Mode::Native1, Rst::PwrOk, Term::Native),           // SMB_18 (native1)
    Gpo(S2(C, 19), Out::Low, Rst::PwrOk),                             // LCD_VDD_EN
    Gpo(S2(C, 22), Out::Low, Rst::PwrOk),                             // KB_BKLT_EN
    Nf(S2(D, 11), Mode::Native3, Rst::PltRst, Term::None),            // I2C_11 (native3)
    Nf(S2(D, 21), Mode::Native3, Rst::PltRst, Term::Native),          // I2C_21 (native3)
    Gpo(S2(E, 8), Out::Low, Rst::PltRst),                             // TPM_RST_N
    Unused(S2(E, 10), Rst::PltRst, Term::Pd20k),                      // not connected
    Gpo(S2(E, 14), Out::High, Rst::PltRst),                           // FPS_RST_N
    Gpo(S2(E, 18), Out::High, Rst::Deep),                             // USB_PWR_EN
    Gpi(S2(E, 20), Route::None, Trig::Level, Rst::PwrOk, Term::None), // EC_SMI_N
    Nf(S2(E, 23), Mode::Native3, Rst::Deep, Term::Pu20k),             // SATA_23 (native3)
    Nf(S2(F, 4), Mode::Native3, Rst::PltRst, Term::None),             // UART_4 (native3)
    Nf(S2(F, 10), Mode::Native1, Rst::Deep, Term::None),              // UART_10 (native1)
    Gpo(S2(F, 13), Out::Low, Rst::PwrOk),                             // WWAN_RST_N
    Unused(S2(F, 20), Rst::PwrOk, Term::Pd20k),                       // not connected
    Nf(S2(F, 22), Mode::Native1, Rst::PltRst, Term::Pu20k),           // UART_22 (native1)
    Unused(S2(G, 0), Rst::Deep, Term::None),                          // not connected
    Nf(S2(J, 11), Mode::Native2, Rst::PltRst, Term::None),            // DSW_11 (native2)
};

// 28-pad table.
constinit const GPIO_TABLE_ENTRY mGpioFamilyBSecond11[28] = {
    Nf(S2(A, 1), Mode::Native1, Rst::PwrOk, Term::None),                // LPC_1 (native1)
    Gpo(S2(A, 5), Out::High, Rst::PltRst),                              // SENSOR_HUB_RST_N
    Gpo(S2(A, 7), Out::Low, Rst::PltRst),                               // CODEC_PWR_EN
    Unused(S2(A, 11), Rst::PwrOk, Term::Pd20k),                         // not connected
    Unused(S2(A, 12), Rst::PltRst, Term::Pd20k),                        // not connected
    Gpo(S2(A, 17), Out::High, Rst::Deep),                               // PCIE_SLOT_PERST_N
    Gpo(S2(A, 23), Out::Low, Rst::PwrOk),                               // DGPU_PWR_EN
    Nf(S2(B, 2), Mode::Native2, Rst::PwrOk, Term::Native),              // SPI1_2 (native2)
    Nf(S2(B, 11), Mode::Native3, Rst::PltRst, Term::None),              // SPI1_11 (native3)
    Gpi(S2(C, 1), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k),   // TCH_PNL_INT_N
    Unused(S2(C, 5), Rst::PltRst, Term::None),                          // not connected
    Gpo(S2(C, 6), Out::High, Rst::Deep),                                // DGPU_RST_N
    Unused(S2(C, 13), Rst::PltRst, Term::Pd20k),                        // not connected
    Gpo(S2(C, 18), Out::Low, Rst::PltRst),                              // M2_SSD_RST_N
    Nf(S2(D, 1), Mode::Native1, Rst::PltRst, Term::Native),             // I2C_1 (native1)
    Gpo(S2(D, 9), Out::Low, Rst::PwrOk),                                // WLAN_PERST_N
    Nf(S2(D, 21), Mode::Native1, Rst::PltRst, Term::Pu20k),             // I2C_21 (native1)
    Nf(S2(E, 0), Mode::Native1, Rst::PwrOk, Term::None),                // SATA_0 (native1)
    Nf(S2(E, 17), Mode::Native2, Rst::Deep, Term::Native),              // SATA_17 (native2)
    Gpi(S2(E, 18), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),    // TPAD_INT_N
    Nf(S2(E, 19), Mode::Native1, Rst::PwrOk, Term::Native),             // SATA_19 (native1)
    Gpi(S2(F, 6), Route::Smi, Trig::Edge, Rst::Deep, Term::Pu20k),      // WLAN_WAKE_N
    Unused(S2(F, 7), Rst::PltRst, Term::Pd20k),                         // not connected
    Nf(S2(F, 9), Mode::Native2, Rst::PwrOk, Term::None),                // UART_9 (native2)
    Nf(S2(F, 14), Mode::Native3, Rst::Deep, Term::None),                // UART_14 (native3)
    Gpi(S2(F, 21), Route::None, Trig::Level, Rst::PltRst, Term::Pu20k), // WWAN_WAKE_N
    Gpi(S2(G, 1), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),      // SD_CD_N
    Nf(S2(J, 3), Mode::Native1, Rst::Deep, Term::Native),               // DSW_3 (native1)
};

// 1-pad table.
constinit const GPIO_TABLE_ENTRY mGpioSmallBFamilyB7[1] = {
    GpiInv(S2(B, 12), Route::Sci, Trig::Edge, Rst::PltRst, Term::None), // LID_SW_N
};

// 1-pad table.
constinit const GPIO_TABLE_ENTRY mGpioSingleFamilyB[1] = {
    Unused(S2(D, 0), Rst::PwrOk, Term::Pd20k), // not connected
};

// Pads restored on resume, ended by PadId 0.
constinit const GPIO_TABLE_ENTRY mGpioResumeFamilyB[5] = {
    Nf(S2(B, 5), Mode::Native1, Rst::PwrOk, Term::None),  // SPI1_5 (native1)
    Gpo(S2(C, 6), Out::High, Rst::PwrOk),                 // TBT_FORCE_PWR
    Nf(S2(D, 12), Mode::Native3, Rst::PwrOk, Term::None), // I2C_12 (native3)
    Unused(S2(E, 15), Rst::PwrOk, Term::Pd20k),           // not connected
    {0, 0, 0},                                            // end of list
};

// Pads set early, ended by PadId 0.
constinit const GPIO_TABLE_ENTRY mGpioEarlyFamilyB[4] = {
    Gpi(S2(B, 14), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pd20k), // PEN_DET_N
    Gpo(S2(C, 4), Out::Low, Rst::PltRst),                              // HDMI_HPD_CTRL
    Unused(S2(D, 10), Rst::PltRst, Term::Pd20k),                       // not connected
    {0, 0, 0},                                                         // end of list
};

// 36 values.
constinit const UINT32 mValueFamilyB3[36] = {
    0x8E, 0x90, 0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E, 0xA0, 0xA2, 0xA4,
    0xA6, 0xA8, 0xAA, 0xAC, 0xAE, 0xB0, 0xB2, 0xB4, 0xB6, 0xB8, 0xBA, 0xBC,
    0xBE, 0xC0, 0xC2, 0xC4, 0xC6, 0xC8, 0xCA, 0xCC, 0xCE, 0xD0, 0xD2, 0xD4,
};

// 32 values.
constinit const UINT32 mValueFamilyB7[32] = {
    0x8A, 0x8C, 0x8E, 0x90, 0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E, 0xA0, 0xA2, 0xA4, 0xA6, 0xA8,
    0xAA, 0xAC, 0xAE, 0xB0, 0xB2, 0xB4, 0xB6, 0xB8, 0xBA, 0xBC, 0xBE, 0xC0, 0xC2, 0xC4, 0xC6, 0xC8,
};

// 32 values.
constinit const UINT32 mValueFamilyB11[32] = {
    0x88, 0x8A, 0x8C, 0x8E, 0x90, 0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E, 0xA0, 0xA2, 0xA4, 0xA6,
    0xA8, 0xAA, 0xAC, 0xAE, 0xB0, 0xB2, 0xB4, 0xB6, 0xB8, 0xBA, 0xBC, 0xBE, 0xC0, 0xC2, 0xC4, 0xC6,
};

// 32 values.
constinit const UINT32 mValueFamilyB[32] = {
    0x84, 0x86, 0x88, 0x8A, 0x8C, 0x8E, 0x90, 0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E, 0xA0, 0xA2,
    0xA4, 0xA6, 0xA8, 0xAA, 0xAC, 0xAE, 0xB0, 0xB2, 0xB4, 0xB6, 0xB8, 0xBA, 0xBC, 0xBE, 0xC0, 0xC2,
};

// 1 values.
constinit const UINT32 mValueSmallBFamilyB7[1] = {
    0x84,
};
