// Family C and D board data (boards 68, 69, 72, 74; series 1 pads).
//
// One line per pad: the helper names the pad's function (Gpo output, Gpi input, GpiInv inverted
// input, Nf native function, Unused), then its level or routes and trigger, its reset
// configuration and termination; the comment names the board signal.
#include "BoardTables.h"

using namespace GpioCfg;
using namespace PadGroups;

// 127-pad table.
constinit const GPIO_TABLE_ENTRY mGpioFamilyC6[127] = {
    Gpo(S1(A, 0), Out::High, Rst::PltRst),                                // LED_CHG_N
    Unused(S1(A, 2), Rst::Deep, Term::Pd20k),                             // not connected
    Gpo(S1(A, 4), Out::Low, Rst::PltRst),                                 // LED_PWR_N
    Gpi(S1(A, 7), Route::Smi, Trig::Edge, Rst::Deep, Term::None),         // BOARD_ID0
    Nf(S1(A, 8), Mode::Native3, Rst::PltRst, Term::Native),               // LPC_8 (native3)
    Nf(S1(A, 13), Mode::Native1, Rst::PltRst, Term::None),                // LPC_13 (native1)
    Gpi(S1(A, 14), Route::None, Trig::Level, Rst::Deep, Term::Pu20k),     // BOARD_ID1
    Nf(S1(A, 17), Mode::Native1, Rst::PwrOk, Term::Pu20k),                // LPC_17 (native1)
    Gpi(S1(A, 19), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),       // BOARD_ID2
    Nf(S1(A, 21), Mode::Native1, Rst::PltRst, Term::None),                // LPC_21 (native1)
    Gpo(S1(A, 22), Out::Low, Rst::PwrOk),                                 // NFC_EN
    Gpi(S1(A, 23), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),       // BOARD_ID3
    Gpo(S1(B, 2), Out::High, Rst::PltRst),                                // FAN_PWR_EN
    Nf(S1(B, 3), Mode::Native1, Rst::PwrOk, Term::Native),                // SPI1_3 (native1)
    Unused(S1(B, 6), Rst::Deep, Term::Pd20k),                             // not connected
    Nf(S1(B, 9), Mode::Native2, Rst::Deep, Term::None),                   // SPI1_9 (native2)
    Unused(S1(B, 11), Rst::PltRst, Term::None),                           // not connected
    Nf(S1(B, 14), Mode::Native3, Rst::PwrOk, Term::None),                 // SPI1_14 (native3)
    Nf(S1(B, 15), Mode::Native2, Rst::PwrOk, Term::None),                 // SPI1_15 (native2)
    Gpo(S1(B, 16), Out::Low, Rst::Deep),                                  // SPK_MUTE_N
    Nf(S1(B, 17), Mode::Native1, Rst::PltRst, Term::None),                // SPI1_17 (native1)
    Unused(S1(B, 21), Rst::Deep, Term::None),                             // not connected
    Unused(S1(B, 22), Rst::PltRst, Term::Pd20k),                          // not connected
    Nf(S1(B, 23), Mode::Native1, Rst::Deep, Term::None),                  // SPI1_23 (native1)
    Nf(S1(C, 0), Mode::Native1, Rst::Deep, Term::Native),                 // SMB_0 (native1)
    Gpo(S1(C, 1), Out::High, Rst::Deep),                                  // PEN_RST_N
    Gpo(S1(C, 3), Out::Low, Rst::Deep),                                   // WLAN_RST_N
    Nf(S1(C, 4), Mode::Native1, Rst::Deep, Term::None),                   // SMB_4 (native1)
    Unused(S1(C, 5), Rst::PltRst, Term::None),                            // not connected
    Gpi(S1(C, 6), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),       // MEM_CFG0
    Gpi(S1(C, 9), Route::Smi, Trig::Edge, Rst::Deep, Term::Pu20k),        // MEM_CFG1
    Nf(S1(C, 10), Mode::Native1, Rst::PwrOk, Term::Native),               // SMB_10 (native1)
    Gpo(S1(C, 11), Out::Low, Rst::PwrOk),                                 // WWAN_PWR_EN
    Gpo(S1(C, 12), Out::High, Rst::PwrOk),                                // TCH_PNL_RST_N
    Nf(S1(C, 13), Mode::Native2, Rst::PwrOk, Term::None),                 // SMB_13 (native2)
    Nf(S1(C, 14), Mode::Native3, Rst::PltRst, Term::Pu20k),               // SMB_14 (native3)
    Unused(S1(C, 15), Rst::PltRst, Term::Pd20k),                          // not connected
    Nf(S1(C, 16), Mode::Native2, Rst::Deep, Term::Native),                // SMB_16 (native2)
    Unused(S1(C, 18), Rst::PltRst, Term::Pd20k),                          // not connected
    Gpo(S1(C, 19), Out::High, Rst::Deep),                                 // CAM_PWR_EN
    Gpo(S1(C, 23), Out::High, Rst::Deep),                                 // SSD_PWR_EN
    Unused(S1(D, 0), Rst::PwrOk, Term::Pd20k),                            // not connected
    Nf(S1(D, 6), Mode::Native1, Rst::Deep, Term::None),                   // I2C_6 (native1)
    Unused(S1(D, 7), Rst::Deep, Term::None),                              // not connected
    Nf(S1(D, 8), Mode::Native3, Rst::PwrOk, Term::Native),                // I2C_8 (native3)
    Gpo(S1(D, 9), Out::High, Rst::PltRst),                                // BT_RADIO_DIS_N
    Nf(S1(D, 10), Mode::Native1, Rst::Deep, Term::Pu20k),                 // I2C_10 (native1)
    Unused(S1(D, 12), Rst::PltRst, Term::Pd20k),                          // not connected
    Gpi(S1(D, 13), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),       // HP_JACK_DET
    Gpi(S1(D, 14), Route::Apic, Trig::Level, Rst::PltRst, Term::Pd20k),   // DOCK_DET_N
    Nf(S1(D, 15), Mode::Native1, Rst::PltRst, Term::None),                // I2C_15 (native1)
    Gpo(S1(D, 16), Out::High, Rst::Deep),                                 // EC_WAKE_N
    Nf(S1(D, 17), Mode::Native1, Rst::PwrOk, Term::Native),               // I2C_17 (native1)
    Gpi(S1(D, 18), Route::None, Trig::Level, Rst::Deep, Term::Pd20k),     // TBT_INT_N
    Gpo(S1(D, 19), Out::Low, Rst::Deep),                                  // CRD_RST_N
    Gpi(S1(D, 20), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),       // CODEC_INT_N
    Gpo(S1(E, 1), Out::High, Rst::Deep),                                  // AUDIO_AMP_EN
    Gpo(S1(E, 2), Out::Low, Rst::PltRst),                                 // LCD_VDD_EN
    Gpo(S1(E, 3), Out::Low, Rst::PltRst),                                 // KB_BKLT_EN
    Gpi(S1(E, 5), Route::None, Trig::Level, Rst::PwrOk, Term::Pd20k),     // FPS_INT_N
    Gpo(S1(E, 6), Out::Low, Rst::Deep),                                   // TPM_RST_N
    Gpi(S1(E, 7), Route::Smi, Trig::Edge, Rst::PltRst, Term::None),       // SENSOR_HUB_INT_N
    Gpo(S1(E, 8), Out::High, Rst::PltRst),                                // FPS_RST_N
    Nf(S1(E, 10), Mode::Native3, Rst::PwrOk, Term::None),                 // SATA_10 (native3)
    Nf(S1(E, 11), Mode::Native3, Rst::Deep, Term::None),                  // SATA_11 (native3)
    Nf(S1(F, 1), Mode::Native1, Rst::PwrOk, Term::None),                  // UART_1 (native1)
    Unused(S1(F, 3), Rst::PltRst, Term::None),                            // not connected
    Nf(S1(F, 4), Mode::Native2, Rst::PwrOk, Term::None),                  // UART_4 (native2)
    Unused(S1(F, 5), Rst::Deep, Term::Pd20k),                             // not connected
    Gpi(S1(F, 7), Route::Apic, Trig::Level, Rst::PltRst, Term::Pd20k),    // ACC_INT
    Gpo(S1(F, 8), Out::High, Rst::PltRst),                                // USB_PWR_EN
    Gpi(S1(F, 9), Route::Smi, Trig::Edge, Rst::PltRst, Term::None),       // KB_DET_N
    Nf(S1(F, 10), Mode::Native2, Rst::PltRst, Term::Native),              // UART_10 (native2)
    Unused(S1(F, 11), Rst::PwrOk, Term::None),                            // not connected
    Gpi(S1(F, 12), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),     // AC_PRESENT
    Unused(S1(F, 13), Rst::Deep, Term::Pd20k),                            // not connected
    Nf(S1(F, 15), Mode::Native1, Rst::PwrOk, Term::Pu20k),                // UART_15 (native1)
    Gpi(S1(F, 16), Route::Smi, Trig::Edge, Rst::Deep, Term::Pu20k),       // NFC_INT_N
    Gpi(S1(F, 17), Route::None, Trig::Level, Rst::Deep, Term::None),      // DGPU_PWROK
    Nf(S1(F, 21), Mode::Native1, Rst::Deep, Term::None),                  // UART_21 (native1)
    Nf(S1(G, 0), Mode::Native3, Rst::PwrOk, Term::Native),                // SD_0 (native3)
    Unused(S1(G, 1), Rst::PltRst, Term::None),                            // not connected
    Nf(S1(G, 3), Mode::Native2, Rst::Deep, Term::Native),                 // SD_3 (native2)
    Gpo(S1(G, 4), Out::High, Rst::PwrOk),                                 // WWAN_RST_N
    Unused(S1(G, 5), Rst::Deep, Term::Pd20k),                             // not connected
    Unused(S1(G, 8), Rst::PwrOk, Term::Pd20k),                            // not connected
    Nf(S1(G, 14), Mode::Native1, Rst::Deep, Term::None),                  // SD_14 (native1)
    Nf(S1(G, 16), Mode::Native2, Rst::Deep, Term::Pu20k),                 // SD_16 (native2)
    Nf(S1(G, 18), Mode::Native1, Rst::PwrOk, Term::Pu20k),                // SD_18 (native1)
    Gpi(S1(G, 19), Route::None, Trig::Level, Rst::PltRst, Term::Pu20k),   // SIM_DET_N
    Nf(S1(G, 20), Mode::Native2, Rst::Deep, Term::Native),                // SD_20 (native2)
    Nf(S1(G, 21), Mode::Native1, Rst::Deep, Term::None),                  // SD_21 (native1)
    Gpi(S1(G, 22), Route::None, Trig::Level, Rst::PwrOk, Term::None),     // USB_OC_N
    Gpi(S1(G, 23), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),       // TPM_IRQ_N
    Gpi(S1(H, 0), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),      // BAT_ALERT_N
    Gpo(S1(H, 1), Out::Low, Rst::PltRst),                                 // SENSOR_HUB_RST_N
    Gpi(S1(H, 2), Route::Apic, Trig::Level, Rst::PltRst, Term::Pu20k),    // EC_SCI_N
    Gpo(S1(H, 5), Out::Low, Rst::Deep),                                   // CODEC_PWR_EN
    Nf(S1(H, 6), Mode::Native2, Rst::PltRst, Term::None),                 // I2C_6 (native2)
    Gpo(S1(H, 7), Out::High, Rst::Deep),                                  // PCIE_SLOT_PERST_N
    Unused(S1(H, 9), Rst::PwrOk, Term::Pd20k),                            // not connected
    Gpi(S1(H, 11), Route::None, Trig::Level, Rst::PltRst, Term::None),    // EC_SMI_N
    Unused(S1(H, 13), Rst::PwrOk, Term::None),                            // not connected
    Nf(S1(H, 14), Mode::Native1, Rst::PltRst, Term::None),                // I2C_14 (native1)
    Gpi(S1(H, 15), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),       // TCH_PNL_INT_N
    Unused(S1(H, 16), Rst::PwrOk, Term::None),                            // not connected
    Unused(S1(H, 18), Rst::Deep, Term::Pd20k),                            // not connected
    Unused(S1(H, 19), Rst::PltRst, Term::None),                           // not connected
    Gpo(S1(H, 20), Out::Low, Rst::PwrOk),                                 // DGPU_PWR_EN
    Gpo(S1(H, 21), Out::Low, Rst::PwrOk),                                 // DGPU_RST_N
    Gpi(S1(H, 23), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),     // TPAD_INT_N
    Gpo(S1(I, 0), Out::High, Rst::PwrOk),                                 // M2_SSD_RST_N
    Nf(S1(I, 1), Mode::Native3, Rst::PwrOk, Term::Native),                // DDP_1 (native3)
    Gpo(S1(I, 2), Out::High, Rst::PltRst),                                // WLAN_PERST_N
    Gpo(S1(I, 3), Out::Low, Rst::PltRst),                                 // TBT_FORCE_PWR
    Nf(S1(I, 4), Mode::Native1, Rst::PltRst, Term::None),                 // DDP_4 (native1)
    Nf(S1(I, 5), Mode::Native2, Rst::PwrOk, Term::Pu20k),                 // DDP_5 (native2)
    Gpo(S1(I, 6), Out::High, Rst::Deep),                                  // HDMI_HPD_CTRL
    Gpo(S1(I, 9), Out::Low, Rst::Deep),                                   // LED_CHG_N_2
    Gpi(S1(I, 10), Route::Sci, Trig::Edge, Rst::Deep, Term::None),        // WLAN_WAKE_N
    Nf(S1(J, 0), Mode::Native1, Rst::PwrOk, Term::None),                  // DSW_0 (native1)
    Gpo(S1(J, 1), Out::High, Rst::Deep),                                  // LED_PWR_N_2
    Nf(S1(J, 3), Mode::Native3, Rst::Deep, Term::Native),                 // DSW_3 (native3)
    Nf(S1(J, 6), Mode::Native3, Rst::PltRst, Term::Native),               // DSW_6 (native3)
    Nf(S1(J, 7), Mode::Native1, Rst::Deep, Term::None),                   // DSW_7 (native1)
    GpiInv(S1(J, 9), Route::Apic, Trig::Level, Rst::PltRst, Term::Pu20k), // WWAN_WAKE_N
    Gpo(S1(J, 10), Out::High, Rst::PwrOk),                                // NFC_EN_2
};

// 184-pad table.
constinit const GPIO_TABLE_ENTRY mGpioFamilyC[184] = {
    Gpi(S1(A, 0), Route::Smi, Trig::Edge, Rst::PwrOk, Term::None),       // SD_CD_N
    Unused(S1(A, 1), Rst::PltRst, Term::Pd20k),                          // not connected
    Unused(S1(A, 2), Rst::PwrOk, Term::Pd20k),                           // not connected
    Gpo(S1(A, 3), Out::Low, Rst::PwrOk),                                 // FAN_PWR_EN
    GpiInv(S1(A, 4), Route::Apic, Trig::Level, Rst::PwrOk, Term::None),  // LID_SW_N
    Nf(S1(A, 5), Mode::Native1, Rst::PltRst, Term::None),                // LPC_5 (native1)
    Unused(S1(A, 6), Rst::Deep, Term::None),                             // not connected
    Nf(S1(A, 7), Mode::Native1, Rst::PwrOk, Term::None),                 // LPC_7 (native1)
    Gpi(S1(A, 8), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),       // PEN_DET_N
    Nf(S1(A, 9), Mode::Native1, Rst::Deep, Term::None),                  // LPC_9 (native1)
    Nf(S1(A, 10), Mode::Native2, Rst::PwrOk, Term::None),                // LPC_10 (native2)
    Unused(S1(A, 11), Rst::PwrOk, Term::None),                           // not connected
    Gpo(S1(A, 12), Out::High, Rst::PltRst),                              // SPK_MUTE_N
    Unused(S1(A, 14), Rst::Deep, Term::Pd20k),                           // not connected
    Unused(S1(A, 15), Rst::Deep, Term::Pd20k),                           // not connected
    Gpi(S1(A, 16), Route::None, Trig::Level, Rst::PltRst, Term::None),   // BOARD_ID0
    Gpi(S1(A, 17), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),      // BOARD_ID1
    Gpo(S1(A, 18), Out::Low, Rst::Deep),                                 // PEN_RST_N
    Nf(S1(A, 19), Mode::Native3, Rst::PwrOk, Term::None),                // LPC_19 (native3)
    Nf(S1(A, 20), Mode::Native1, Rst::PltRst, Term::None),               // LPC_20 (native1)
    Gpo(S1(A, 21), Out::Low, Rst::PwrOk),                                // WLAN_RST_N
    Gpo(S1(A, 22), Out::Low, Rst::PwrOk),                                // WWAN_PWR_EN
    Gpo(S1(B, 0), Out::Low, Rst::PwrOk),                                 // TCH_PNL_RST_N
    Gpo(S1(B, 1), Out::High, Rst::Deep),                                 // CAM_PWR_EN
    Nf(S1(B, 2), Mode::Native1, Rst::Deep, Term::Native),                // SPI1_2 (native1)
    Nf(S1(B, 3), Mode::Native2, Rst::Deep, Term::Native),                // SPI1_3 (native2)
    Gpi(S1(B, 4), Route::Apic, Trig::Level, Rst::Deep, Term::None),      // BOARD_ID2
    Gpo(S1(B, 5), Out::Low, Rst::PltRst),                                // SSD_PWR_EN
    Gpo(S1(B, 6), Out::High, Rst::PltRst),                               // BT_RADIO_DIS_N
    Unused(S1(B, 7), Rst::PltRst, Term::Pd20k),                          // not connected
    Gpo(S1(B, 9), Out::High, Rst::PltRst),                               // EC_WAKE_N
    Gpi(S1(B, 11), Route::None, Trig::Level, Rst::Deep, Term::Pd20k),    // BOARD_ID3
    Gpo(S1(B, 12), Out::High, Rst::PltRst),                              // CRD_RST_N
    Nf(S1(B, 14), Mode::Native2, Rst::Deep, Term::Pu20k),                // SPI1_14 (native2)
    Gpi(S1(B, 15), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),      // MEM_CFG0
    Unused(S1(B, 16), Rst::Deep, Term::None),                            // not connected
    Gpo(S1(B, 17), Out::Low, Rst::PltRst),                               // AUDIO_AMP_EN
    Gpo(S1(B, 18), Out::Low, Rst::PltRst),                               // LCD_VDD_EN
    Gpo(S1(B, 19), Out::Low, Rst::PltRst),                               // KB_BKLT_EN
    Gpo(S1(B, 20), Out::Low, Rst::PwrOk),                                // TPM_RST_N
    Unused(S1(B, 21), Rst::PwrOk, Term::Pd20k),                          // not connected
    Nf(S1(B, 22), Mode::Native2, Rst::PltRst, Term::None),               // SPI1_22 (native2)
    Nf(S1(B, 23), Mode::Native3, Rst::Deep, Term::None),                 // SPI1_23 (native3)
    Gpi(S1(C, 0), Route::None, Trig::Level, Rst::PltRst, Term::None),    // MEM_CFG1
    Gpi(S1(C, 1), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pd20k),      // HP_JACK_DET
    Unused(S1(C, 2), Rst::PwrOk, Term::Pd20k),                           // not connected
    Unused(S1(C, 3), Rst::Deep, Term::None),                             // not connected
    Nf(S1(C, 4), Mode::Native3, Rst::Deep, Term::None),                  // SMB_4 (native3)
    Gpi(S1(C, 5), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),      // DOCK_DET_N
    Gpi(S1(C, 6), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),     // TBT_INT_N
    Gpi(S1(C, 7), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),       // CODEC_INT_N
    Gpi(S1(C, 8), Route::None, Trig::Level, Rst::Deep, Term::None),      // FPS_INT_N
    Gpi(S1(C, 9), Route::None, Trig::Level, Rst::Deep, Term::Pd20k),     // SENSOR_HUB_INT_N
    Gpi(S1(C, 10), Route::Sci, Trig::Edge, Rst::Deep, Term::None),       // ACC_INT
    Nf(S1(C, 11), Mode::Native1, Rst::PltRst, Term::None),               // SMB_11 (native1)
    Gpo(S1(C, 12), Out::Low, Rst::PwrOk),                                // FPS_RST_N
    Nf(S1(C, 13), Mode::Native2, Rst::PltRst, Term::Pu20k),              // SMB_13 (native2)
    Gpo(S1(C, 14), Out::High, Rst::Deep),                                // USB_PWR_EN
    Gpo(S1(C, 15), Out::High, Rst::Deep),                                // WWAN_RST_N
    Gpi(S1(C, 16), Route::None, Trig::Level, Rst::Deep, Term::None),     // KB_DET_N
    Unused(S1(C, 18), Rst::PltRst, Term::Pd20k),                         // not connected
    Gpo(S1(C, 19), Out::High, Rst::PwrOk),                               // SENSOR_HUB_RST_N
    Nf(S1(C, 20), Mode::Native1, Rst::Deep, Term::Native),               // SMB_20 (native1)
    Gpo(S1(C, 21), Out::High, Rst::Deep),                                // CODEC_PWR_EN
    Nf(S1(C, 22), Mode::Native1, Rst::Deep, Term::Native),               // SMB_22 (native1)
    Nf(S1(C, 23), Mode::Native3, Rst::PwrOk, Term::Native),              // SMB_23 (native3)
    Gpo(S1(D, 0), Out::High, Rst::Deep),                                 // PCIE_SLOT_PERST_N
    Nf(S1(D, 1), Mode::Native2, Rst::Deep, Term::Native),                // I2C_1 (native2)
    Unused(S1(D, 2), Rst::Deep, Term::None),                             // not connected
    Nf(S1(D, 3), Mode::Native2, Rst::PwrOk, Term::Pu20k),                // I2C_3 (native2)
    Gpi(S1(D, 4), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),      // AC_PRESENT
    GpiInv(S1(D, 5), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),    // NFC_INT_N
    Unused(S1(D, 6), Rst::PwrOk, Term::None),                            // not connected
    Gpo(S1(D, 9), Out::High, Rst::PltRst),                               // DGPU_PWR_EN
    Unused(S1(D, 10), Rst::PltRst, Term::Pd20k),                         // not connected
    Gpi(S1(D, 11), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k),  // DGPU_PWROK
    Unused(S1(D, 12), Rst::Deep, Term::None),                            // not connected
    Nf(S1(D, 15), Mode::Native2, Rst::PltRst, Term::Native),             // I2C_15 (native2)
    Nf(S1(D, 16), Mode::Native2, Rst::Deep, Term::None),                 // I2C_16 (native2)
    Unused(S1(D, 17), Rst::PltRst, Term::None),                          // not connected
    Gpo(S1(D, 18), Out::High, Rst::Deep),                                // DGPU_RST_N
    Nf(S1(D, 19), Mode::Native1, Rst::PwrOk, Term::Pu20k),               // I2C_19 (native1)
    Gpi(S1(D, 20), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),      // SIM_DET_N
    Gpi(S1(D, 21), Route::Smi, Trig::Edge, Rst::PltRst, Term::None),     // USB_OC_N
    GpiInv(S1(D, 22), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pd20k),  // TPM_IRQ_N
    Nf(S1(D, 23), Mode::Native3, Rst::PwrOk, Term::Native),              // I2C_23 (native3)
    Gpi(S1(E, 0), Route::None, Trig::Level, Rst::PltRst, Term::Pu20k),   // BAT_ALERT_N
    Gpi(S1(E, 1), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),       // EC_SCI_N
    GpiInv(S1(E, 2), Route::Smi, Trig::Edge, Rst::Deep, Term::None),     // EC_SMI_N
    Nf(S1(E, 4), Mode::Native1, Rst::PwrOk, Term::Pu20k),                // SATA_4 (native1)
    Nf(S1(E, 5), Mode::Native3, Rst::Deep, Term::Native),                // SATA_5 (native3)
    Gpo(S1(E, 6), Out::High, Rst::PltRst),                               // M2_SSD_RST_N
    Gpo(S1(E, 7), Out::Low, Rst::PltRst),                                // WLAN_PERST_N
    Gpo(S1(E, 8), Out::High, Rst::PwrOk),                                // TBT_FORCE_PWR
    Nf(S1(E, 9), Mode::Native2, Rst::PltRst, Term::Native),              // SATA_9 (native2)
    Nf(S1(E, 10), Mode::Native1, Rst::Deep, Term::Pu20k),                // SATA_10 (native1)
    Gpi(S1(E, 11), Route::Apic, Trig::Level, Rst::Deep, Term::Pd20k),    // TCH_PNL_INT_N
    Nf(S1(E, 12), Mode::Native1, Rst::Deep, Term::Pu20k),                // SATA_12 (native1)
    Nf(S1(F, 0), Mode::Native1, Rst::PltRst, Term::Native),              // UART_0 (native1)
    Nf(S1(F, 1), Mode::Native3, Rst::Deep, Term::None),                  // UART_1 (native3)
    Nf(S1(F, 2), Mode::Native2, Rst::PltRst, Term::Pu20k),               // UART_2 (native2)
    Gpi(S1(F, 3), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),      // TPAD_INT_N
    Nf(S1(F, 4), Mode::Native1, Rst::PwrOk, Term::None),                 // UART_4 (native1)
    Unused(S1(F, 5), Rst::PwrOk, Term::Pd20k),                           // not connected
    Unused(S1(F, 6), Rst::PwrOk, Term::None),                            // not connected
    Gpo(S1(F, 7), Out::High, Rst::PltRst),                               // HDMI_HPD_CTRL
    Gpo(S1(F, 8), Out::High, Rst::Deep),                                 // LED_CHG_N
    Gpi(S1(F, 9), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k),   // WLAN_WAKE_N
    Gpi(S1(F, 10), Route::Apic, Trig::Level, Rst::Deep, Term::Pd20k),    // WWAN_WAKE_N
    Nf(S1(F, 11), Mode::Native1, Rst::PltRst, Term::Pu20k),              // UART_11 (native1)
    Gpo(S1(F, 12), Out::Low, Rst::PwrOk),                                // LED_PWR_N
    Nf(S1(F, 14), Mode::Native1, Rst::PltRst, Term::Pu20k),              // UART_14 (native1)
    Gpo(S1(F, 15), Out::High, Rst::PltRst),                              // NFC_EN
    Nf(S1(F, 16), Mode::Native2, Rst::Deep, Term::Pu20k),                // UART_16 (native2)
    Unused(S1(F, 17), Rst::PltRst, Term::None),                          // not connected
    Nf(S1(F, 18), Mode::Native1, Rst::PwrOk, Term::None),                // UART_18 (native1)
    Unused(S1(F, 20), Rst::PwrOk, Term::Pd20k),                          // not connected
    Nf(S1(F, 21), Mode::Native3, Rst::PwrOk, Term::None),                // UART_21 (native3)
    Nf(S1(F, 22), Mode::Native1, Rst::PwrOk, Term::Native),              // UART_22 (native1)
    Nf(S1(F, 23), Mode::Native1, Rst::PwrOk, Term::Native),              // UART_23 (native1)
    Nf(S1(G, 1), Mode::Native1, Rst::Deep, Term::Pu20k),                 // SD_1 (native1)
    Nf(S1(G, 2), Mode::Native1, Rst::PwrOk, Term::Native),               // SD_2 (native1)
    Unused(S1(G, 3), Rst::PwrOk, Term::Pd20k),                           // not connected
    Unused(S1(G, 4), Rst::Deep, Term::None),                             // not connected
    Nf(S1(G, 5), Mode::Native1, Rst::Deep, Term::None),                  // SD_5 (native1)
    Gpi(S1(G, 6), Route::None, Trig::Level, Rst::PltRst, Term::None),    // SD_CD_N_2
    Nf(S1(G, 8), Mode::Native1, Rst::Deep, Term::None),                  // SD_8 (native1)
    Nf(S1(G, 9), Mode::Native1, Rst::PltRst, Term::Pu20k),               // SD_9 (native1)
    Nf(S1(G, 10), Mode::Native2, Rst::Deep, Term::None),                 // SD_10 (native2)
    Gpo(S1(G, 11), Out::Low, Rst::PltRst),                               // FAN_PWR_EN_2
    Nf(S1(G, 12), Mode::Native2, Rst::Deep, Term::None),                 // SD_12 (native2)
    Nf(S1(G, 13), Mode::Native1, Rst::PltRst, Term::Native),             // SD_13 (native1)
    Nf(S1(G, 14), Mode::Native1, Rst::PltRst, Term::None),               // SD_14 (native1)
    Nf(S1(G, 15), Mode::Native1, Rst::PwrOk, Term::Pu20k),               // SD_15 (native1)
    Unused(S1(G, 16), Rst::Deep, Term::None),                            // not connected
    Gpo(S1(G, 17), Out::Low, Rst::PwrOk),                                // SPK_MUTE_N_2
    Gpo(S1(G, 18), Out::High, Rst::PwrOk),                               // PEN_RST_N_2
    Gpo(S1(G, 19), Out::Low, Rst::PwrOk),                                // WLAN_RST_N_2
    Nf(S1(G, 20), Mode::Native1, Rst::PwrOk, Term::None),                // SD_20 (native1)
    Gpo(S1(G, 21), Out::High, Rst::Deep),                                // WWAN_PWR_EN_2
    Nf(S1(G, 22), Mode::Native1, Rst::Deep, Term::None),                 // SD_22 (native1)
    Nf(S1(G, 23), Mode::Native2, Rst::PwrOk, Term::Native),              // SD_23 (native2)
    Gpi(S1(H, 0), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),       // LID_SW_N_2
    Gpi(S1(H, 1), Route::Apic, Trig::Level, Rst::Deep, Term::Pu20k),     // PEN_DET_N_2
    Nf(S1(H, 3), Mode::Native1, Rst::PltRst, Term::None),                // I2C_3 (native1)
    Nf(S1(H, 4), Mode::Native3, Rst::PwrOk, Term::None),                 // I2C_4 (native3)
    GpiInv(S1(H, 5), Route::Smi, Trig::Edge, Rst::Deep, Term::Pu20k),    // BOARD_ID0_2
    Nf(S1(H, 6), Mode::Native2, Rst::PltRst, Term::Native),              // I2C_6 (native2)
    Nf(S1(H, 8), Mode::Native3, Rst::Deep, Term::Pu20k),                 // I2C_8 (native3)
    Unused(S1(H, 9), Rst::PwrOk, Term::Pd20k),                           // not connected
    Unused(S1(H, 10), Rst::PltRst, Term::Pd20k),                         // not connected
    Gpo(S1(H, 12), Out::Low, Rst::PltRst),                               // TCH_PNL_RST_N_2
    Gpi(S1(H, 13), Route::Sci, Trig::Edge, Rst::Deep, Term::None),       // BOARD_ID1_2
    Gpo(S1(H, 14), Out::Low, Rst::Deep),                                 // CAM_PWR_EN_2
    Unused(S1(H, 15), Rst::Deep, Term::None),                            // not connected
    Unused(S1(H, 16), Rst::Deep, Term::None),                            // not connected
    Gpo(S1(H, 17), Out::High, Rst::PltRst),                              // SSD_PWR_EN_2
    GpiInv(S1(H, 18), Route::Sci, Trig::Edge, Rst::PltRst, Term::None),  // BOARD_ID2_2
    Gpo(S1(H, 19), Out::High, Rst::PltRst),                              // BT_RADIO_DIS_N_2
    Gpi(S1(H, 20), Route::Smi, Trig::Edge, Rst::Deep, Term::Pd20k),      // BOARD_ID3_2
    Nf(S1(H, 21), Mode::Native3, Rst::PltRst, Term::None),               // I2C_21 (native3)
    Gpi(S1(H, 22), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pu20k),    // MEM_CFG0_2
    Nf(S1(H, 23), Mode::Native2, Rst::Deep, Term::Pu20k),                // I2C_23 (native2)
    Unused(S1(I, 0), Rst::PltRst, Term::Pd20k),                          // not connected
    Nf(S1(I, 1), Mode::Native3, Rst::Deep, Term::Native),                // DDP_1 (native3)
    Nf(S1(I, 2), Mode::Native1, Rst::PwrOk, Term::Pu20k),                // DDP_2 (native1)
    Nf(S1(I, 3), Mode::Native3, Rst::Deep, Term::Native),                // DDP_3 (native3)
    Nf(S1(I, 4), Mode::Native3, Rst::PwrOk, Term::None),                 // DDP_4 (native3)
    Gpi(S1(I, 5), Route::Smi, Trig::Edge, Rst::Deep, Term::Pu20k),       // MEM_CFG1_2
    Gpi(S1(I, 6), Route::Sci, Trig::Edge, Rst::Deep, Term::None),        // HP_JACK_DET_2
    Nf(S1(I, 7), Mode::Native3, Rst::Deep, Term::Pu20k),                 // DDP_7 (native3)
    Gpo(S1(I, 8), Out::High, Rst::PwrOk),                                // EC_WAKE_N_2
    Nf(S1(I, 9), Mode::Native1, Rst::Deep, Term::Native),                // DDP_9 (native1)
    Nf(S1(I, 10), Mode::Native3, Rst::Deep, Term::Native),               // DDP_10 (native3)
    GpiInv(S1(J, 0), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k), // DOCK_DET_N_2
    Nf(S1(J, 1), Mode::Native1, Rst::Deep, Term::Native),                // DSW_1 (native1)
    Unused(S1(J, 2), Rst::PwrOk, Term::Pd20k),                           // not connected
    Nf(S1(J, 4), Mode::Native1, Rst::PltRst, Term::None),                // DSW_4 (native1)
    Gpo(S1(J, 5), Out::High, Rst::PltRst),                               // CRD_RST_N_2
    GpiInv(S1(J, 6), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pu20k),  // TBT_INT_N_2
    Gpi(S1(J, 7), Route::Sci, Trig::Edge, Rst::PltRst, Term::None),      // CODEC_INT_N_2
    Gpo(S1(J, 9), Out::Low, Rst::Deep),                                  // AUDIO_AMP_EN_2
    Gpo(S1(J, 10), Out::High, Rst::PltRst),                              // LCD_VDD_EN_2
    Gpo(S1(J, 11), Out::High, Rst::PwrOk),                               // KB_BKLT_EN_2
};

// 185-pad table.
constinit const GPIO_TABLE_ENTRY mGpioFamilyD[185] = {
    Gpi(S1(A, 0), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pd20k),       // FPS_INT_N
    Unused(S1(A, 1), Rst::PltRst, Term::Pd20k),                            // not connected
    Gpo(S1(A, 2), Out::Low, Rst::Deep),                                    // TPM_RST_N
    Nf(S1(A, 3), Mode::Native3, Rst::Deep, Term::None),                    // LPC_3 (native3)
    Nf(S1(A, 5), Mode::Native1, Rst::Deep, Term::Pu20k),                   // LPC_5 (native1)
    Gpi(S1(A, 6), Route::None, Trig::Level, Rst::PltRst, Term::Pu20k),     // SENSOR_HUB_INT_N
    Nf(S1(A, 7), Mode::Native3, Rst::PltRst, Term::None),                  // LPC_7 (native3)
    Nf(S1(A, 8), Mode::Native1, Rst::Deep, Term::None),                    // LPC_8 (native1)
    Nf(S1(A, 9), Mode::Native1, Rst::PwrOk, Term::None),                   // LPC_9 (native1)
    Gpo(S1(A, 10), Out::Low, Rst::PwrOk),                                  // FPS_RST_N
    Nf(S1(A, 12), Mode::Native2, Rst::PltRst, Term::Native),               // LPC_12 (native2)
    Nf(S1(A, 13), Mode::Native1, Rst::PltRst, Term::Pu20k),                // LPC_13 (native1)
    Unused(S1(A, 14), Rst::PwrOk, Term::Pd20k),                            // not connected
    Gpo(S1(A, 15), Out::High, Rst::Deep),                                  // USB_PWR_EN
    Gpi(S1(A, 16), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pd20k),       // ACC_INT
    Nf(S1(A, 19), Mode::Native1, Rst::PwrOk, Term::Native),                // LPC_19 (native1)
    Gpi(S1(A, 20), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pu20k),       // KB_DET_N
    Nf(S1(A, 22), Mode::Native2, Rst::PwrOk, Term::None),                  // LPC_22 (native2)
    Nf(S1(A, 23), Mode::Native2, Rst::Deep, Term::None),                   // LPC_23 (native2)
    Gpo(S1(B, 0), Out::Low, Rst::Deep),                                    // WWAN_RST_N
    Nf(S1(B, 1), Mode::Native1, Rst::Deep, Term::Pu20k),                   // SPI1_1 (native1)
    Gpi(S1(B, 2), Route::Sci, Trig::Edge, Rst::PltRst, Term::None),        // AC_PRESENT
    Gpo(S1(B, 3), Out::Low, Rst::Deep),                                    // SENSOR_HUB_RST_N
    Gpo(S1(B, 4), Out::High, Rst::PwrOk),                                  // CODEC_PWR_EN
    Unused(S1(B, 5), Rst::PwrOk, Term::Pd20k),                             // not connected
    Nf(S1(B, 6), Mode::Native1, Rst::Deep, Term::None),                    // SPI1_6 (native1)
    Unused(S1(B, 7), Rst::Deep, Term::Pd20k),                              // not connected
    Gpo(S1(B, 9), Out::Low, Rst::PltRst),                                  // PCIE_SLOT_PERST_N
    Gpi(S1(B, 10), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),       // NFC_INT_N
    Nf(S1(B, 11), Mode::Native2, Rst::PwrOk, Term::None),                  // SPI1_11 (native2)
    Gpo(S1(B, 12), Out::High, Rst::PwrOk),                                 // DGPU_PWR_EN
    Gpo(S1(B, 13), Out::Low, Rst::PltRst),                                 // DGPU_RST_N
    Nf(S1(B, 14), Mode::Native1, Rst::PwrOk, Term::Native),                // SPI1_14 (native1)
    Gpo(S1(B, 15), Out::High, Rst::PltRst),                                // M2_SSD_RST_N
    Nf(S1(B, 16), Mode::Native3, Rst::PwrOk, Term::Native),                // SPI1_16 (native3)
    Gpi(S1(B, 17), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pd20k),      // DGPU_PWROK
    Gpo(S1(B, 18), Out::High, Rst::PltRst),                                // WLAN_PERST_N
    Unused(S1(B, 19), Rst::PwrOk, Term::None),                             // not connected
    Gpo(S1(B, 20), Out::High, Rst::PltRst),                                // TBT_FORCE_PWR
    GpiInv(S1(B, 21), Route::Apic, Trig::Level, Rst::PltRst, Term::Pu20k), // SIM_DET_N
    Unused(S1(B, 22), Rst::Deep, Term::None),                              // not connected
    Nf(S1(B, 23), Mode::Native3, Rst::PwrOk, Term::None),                  // SPI1_23 (native3)
    Nf(S1(C, 1), Mode::Native3, Rst::Deep, Term::Pu20k),                   // SMB_1 (native3)
    Nf(S1(C, 2), Mode::Native1, Rst::Deep, Term::None),                    // SMB_2 (native1)
    Nf(S1(C, 3), Mode::Native3, Rst::PwrOk, Term::None),                   // SMB_3 (native3)
    Nf(S1(C, 4), Mode::Native1, Rst::PwrOk, Term::None),                   // SMB_4 (native1)
    Nf(S1(C, 5), Mode::Native1, Rst::PltRst, Term::Native),                // SMB_5 (native1)
    Nf(S1(C, 6), Mode::Native1, Rst::PltRst, Term::Pu20k),                 // SMB_6 (native1)
    Gpo(S1(C, 7), Out::High, Rst::PwrOk),                                  // HDMI_HPD_CTRL
    Nf(S1(C, 8), Mode::Native1, Rst::PwrOk, Term::None),                   // SMB_8 (native1)
    Unused(S1(C, 10), Rst::Deep, Term::Pd20k),                             // not connected
    Nf(S1(C, 11), Mode::Native2, Rst::PltRst, Term::None),                 // SMB_11 (native2)
    Nf(S1(C, 13), Mode::Native3, Rst::PwrOk, Term::None),                  // SMB_13 (native3)
    Gpi(S1(C, 14), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),        // USB_OC_N
    Gpi(S1(C, 15), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),      // TPM_IRQ_N
    Unused(S1(C, 16), Rst::PwrOk, Term::Pd20k),                            // not connected
    Unused(S1(C, 17), Rst::PltRst, Term::None),                            // not connected
    Gpi(S1(C, 18), Route::None, Trig::Level, Rst::PltRst, Term::Pu20k),    // BAT_ALERT_N
    Gpi(S1(C, 19), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),       // EC_SCI_N
    Nf(S1(C, 20), Mode::Native1, Rst::PwrOk, Term::Native),                // SMB_20 (native1)
    Nf(S1(C, 21), Mode::Native3, Rst::PltRst, Term::None),                 // SMB_21 (native3)
    Gpi(S1(C, 22), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pd20k),      // EC_SMI_N
    Gpi(S1(C, 23), Route::None, Trig::Level, Rst::PwrOk, Term::Pd20k),     // TCH_PNL_INT_N
    Unused(S1(D, 0), Rst::Deep, Term::Pd20k),                              // not connected
    Gpo(S1(D, 1), Out::Low, Rst::Deep),                                    // LED_CHG_N
    Unused(S1(D, 2), Rst::Deep, Term::None),                               // not connected
    Gpo(S1(D, 3), Out::Low, Rst::PwrOk),                                   // LED_PWR_N
    Nf(S1(D, 5), Mode::Native3, Rst::PltRst, Term::Pu20k),                 // I2C_5 (native3)
    Gpo(S1(D, 6), Out::High, Rst::PwrOk),                                  // NFC_EN
    Gpi(S1(D, 7), Route::Apic, Trig::Level, Rst::PwrOk, Term::None),       // TPAD_INT_N
    Gpo(S1(D, 8), Out::High, Rst::PwrOk),                                  // FAN_PWR_EN
    Nf(S1(D, 9), Mode::Native1, Rst::PwrOk, Term::None),                   // I2C_9 (native1)
    Nf(S1(D, 10), Mode::Native2, Rst::PwrOk, Term::None),                  // I2C_10 (native2)
    Nf(S1(D, 11), Mode::Native2, Rst::PwrOk, Term::Native),                // I2C_11 (native2)
    Nf(S1(D, 12), Mode::Native1, Rst::PltRst, Term::Pu20k),                // I2C_12 (native1)
    Nf(S1(D, 13), Mode::Native3, Rst::Deep, Term::Pu20k),                  // I2C_13 (native3)
    Gpo(S1(D, 14), Out::High, Rst::Deep),                                  // SPK_MUTE_N
    Nf(S1(D, 15), Mode::Native1, Rst::PltRst, Term::Pu20k),                // I2C_15 (native1)
    Unused(S1(D, 16), Rst::Deep, Term::Pd20k),                             // not connected
    Gpi(S1(D, 17), Route::None, Trig::Level, Rst::PwrOk, Term::Pd20k),     // WLAN_WAKE_N
    Nf(S1(D, 18), Mode::Native2, Rst::Deep, Term::Pu20k),                  // I2C_18 (native2)
    Nf(S1(D, 20), Mode::Native1, Rst::PltRst, Term::Pu20k),                // I2C_20 (native1)
    Nf(S1(D, 21), Mode::Native3, Rst::Deep, Term::None),                   // I2C_21 (native3)
    Gpo(S1(D, 22), Out::Low, Rst::PltRst),                                 // PEN_RST_N
    Gpi(S1(D, 23), Route::Apic, Trig::Level, Rst::PltRst, Term::Pd20k),    // WWAN_WAKE_N
    Unused(S1(E, 0), Rst::PwrOk, Term::Pd20k),                             // not connected
    Gpi(S1(E, 1), Route::Smi, Trig::Edge, Rst::Deep, Term::None),          // SD_CD_N
    Nf(S1(E, 2), Mode::Native1, Rst::PwrOk, Term::Native),                 // SATA_2 (native1)
    Gpo(S1(E, 3), Out::Low, Rst::PwrOk),                                   // WLAN_RST_N
    Unused(S1(E, 4), Rst::PwrOk, Term::None),                              // not connected
    Gpo(S1(E, 5), Out::Low, Rst::Deep),                                    // WWAN_PWR_EN
    Gpi(S1(E, 6), Route::Apic, Trig::Level, Rst::PltRst, Term::Pd20k),     // LID_SW_N
    Gpi(S1(E, 7), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),        // PEN_DET_N
    Gpi(S1(E, 8), Route::Apic, Trig::Level, Rst::Deep, Term::None),        // BOARD_ID0
    Gpi(S1(E, 9), Route::None, Trig::Level, Rst::PwrOk, Term::None),       // BOARD_ID1
    Gpo(S1(E, 10), Out::Low, Rst::Deep),                                   // TCH_PNL_RST_N
    Gpi(S1(E, 11), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k),     // BOARD_ID2
    Gpi(S1(E, 12), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),       // BOARD_ID3
    Nf(S1(F, 0), Mode::Native3, Rst::Deep, Term::None),                    // UART_0 (native3)
    Nf(S1(F, 1), Mode::Native2, Rst::Deep, Term::None),                    // UART_1 (native2)
    Gpo(S1(F, 2), Out::High, Rst::Deep),                                   // CAM_PWR_EN
    Gpo(S1(F, 3), Out::Low, Rst::PltRst),                                  // SSD_PWR_EN
    Nf(S1(F, 4), Mode::Native1, Rst::PwrOk, Term::Pu20k),                  // UART_4 (native1)
    Gpo(S1(F, 5), Out::Low, Rst::PltRst),                                  // BT_RADIO_DIS_N
    Nf(S1(F, 6), Mode::Native2, Rst::PwrOk, Term::None),                   // UART_6 (native2)
    Unused(S1(F, 7), Rst::PwrOk, Term::Pd20k),                             // not connected
    Nf(S1(F, 8), Mode::Native3, Rst::Deep, Term::Native),                  // UART_8 (native3)
    Unused(S1(F, 10), Rst::PltRst, Term::None),                            // not connected
    Nf(S1(F, 11), Mode::Native2, Rst::PltRst, Term::None),                 // UART_11 (native2)
    Gpo(S1(F, 12), Out::High, Rst::Deep),                                  // EC_WAKE_N
    Gpo(S1(F, 13), Out::High, Rst::PltRst),                                // CRD_RST_N
    Nf(S1(F, 14), Mode::Native1, Rst::PltRst, Term::None),                 // UART_14 (native1)
    Gpo(S1(F, 16), Out::Low, Rst::Deep),                                   // AUDIO_AMP_EN
    GpiInv(S1(F, 17), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),     // MEM_CFG0
    Nf(S1(F, 18), Mode::Native1, Rst::PltRst, Term::None),                 // UART_18 (native1)
    Gpo(S1(F, 19), Out::Low, Rst::PwrOk),                                  // LCD_VDD_EN
    Nf(S1(F, 20), Mode::Native2, Rst::Deep, Term::None),                   // UART_20 (native2)
    Unused(S1(F, 21), Rst::Deep, Term::None),                              // not connected
    Nf(S1(F, 22), Mode::Native1, Rst::Deep, Term::Native),                 // UART_22 (native1)
    Unused(S1(F, 23), Rst::PwrOk, Term::None),                             // not connected
    Unused(S1(G, 0), Rst::PltRst, Term::None),                             // not connected
    Gpo(S1(G, 1), Out::High, Rst::Deep),                                   // KB_BKLT_EN
    Gpo(S1(G, 2), Out::High, Rst::Deep),                                   // TPM_RST_N_2
    Gpo(S1(G, 3), Out::Low, Rst::PwrOk),                                   // FPS_RST_N_2
    Nf(S1(G, 4), Mode::Native1, Rst::PltRst, Term::Pu20k),                 // SD_4 (native1)
    Gpi(S1(G, 5), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),        // MEM_CFG1
    Gpi(S1(G, 6), Route::Apic, Trig::Level, Rst::Deep, Term::Pu20k),       // HP_JACK_DET
    Unused(S1(G, 8), Rst::PwrOk, Term::Pd20k),                             // not connected
    Gpo(S1(G, 10), Out::High, Rst::Deep),                                  // USB_PWR_EN_2
    Gpo(S1(G, 11), Out::Low, Rst::Deep),                                   // WWAN_RST_N_2
    Unused(S1(G, 12), Rst::PwrOk, Term::None),                             // not connected
    Gpo(S1(G, 13), Out::Low, Rst::PwrOk),                                  // SENSOR_HUB_RST_N_2
    Unused(S1(G, 14), Rst::PltRst, Term::Pd20k),                           // not connected
    Gpo(S1(G, 15), Out::Low, Rst::PwrOk),                                  // CODEC_PWR_EN_2
    Nf(S1(G, 16), Mode::Native1, Rst::PwrOk, Term::None),                  // SD_16 (native1)
    Unused(S1(G, 17), Rst::PltRst, Term::None),                            // not connected
    Gpi(S1(G, 18), Route::Apic, Trig::Level, Rst::PltRst, Term::Pd20k),    // DOCK_DET_N
    Gpo(S1(G, 19), Out::Low, Rst::PwrOk),                                  // PCIE_SLOT_PERST_N_2
    Gpi(S1(G, 20), Route::None, Trig::Level, Rst::PwrOk, Term::Pu20k),     // TBT_INT_N
    Unused(S1(G, 21), Rst::PwrOk, Term::Pd20k),                            // not connected
    Nf(S1(G, 22), Mode::Native2, Rst::Deep, Term::None),                   // SD_22 (native2)
    Nf(S1(G, 23), Mode::Native1, Rst::Deep, Term::None),                   // SD_23 (native1)
    Gpi(S1(H, 0), Route::Apic, Trig::Level, Rst::PltRst, Term::Pd20k),     // CODEC_INT_N
    Nf(S1(H, 1), Mode::Native2, Rst::PltRst, Term::Pu20k),                 // I2C_1 (native2)
    Nf(S1(H, 2), Mode::Native2, Rst::Deep), // DDPC_CTRLDATA: display mux control (native 2)
    Gpi(S1(H, 3), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),        // FPS_INT_N_2
    Gpo(S1(H, 4), Out::High, Rst::PltRst),                                // DGPU_PWR_EN_2
    Nf(S1(H, 5), Mode::Native1, Rst::PltRst, Term::Pu20k),                // I2C_5 (native1)
    Gpo(S1(H, 6), Out::Low, Rst::PwrOk),                                  // DGPU_RST_N_2
    Nf(S1(H, 7), Mode::Native1, Rst::PltRst, Term::None),                 // I2C_7 (native1)
    Nf(S1(H, 8), Mode::Native1, Rst::PltRst, Term::None),                 // I2C_8 (native1)
    Nf(S1(H, 9), Mode::Native1, Rst::PltRst, Term::None),                 // I2C_9 (native1)
    Nf(S1(H, 10), Mode::Native2, Rst::Deep, Term::None),                  // I2C_10 (native2)
    Gpi(S1(H, 11), Route::None, Trig::Level, Rst::PltRst, Term::None),    // SENSOR_HUB_INT_N_2
    Nf(S1(H, 12), Mode::Native1, Rst::PltRst, Term::Pu20k),               // I2C_12 (native1)
    Unused(S1(H, 13), Rst::PwrOk, Term::Pd20k),                           // not connected
    Nf(S1(H, 14), Mode::Native2, Rst::PwrOk, Term::None),                 // I2C_14 (native2)
    GpiInv(S1(H, 15), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pd20k), // ACC_INT_2
    Gpo(S1(H, 16), Out::High, Rst::PwrOk),                                // M2_SSD_RST_N_2
    Gpo(S1(H, 17), Out::High, Rst::Deep),                                 // WLAN_PERST_N_2
    Gpo(S1(H, 18), Out::Low, Rst::PltRst),                                // TBT_FORCE_PWR_2
    Nf(S1(H, 19), Mode::Native2, Rst::PwrOk, Term::None),                 // I2C_19 (native2)
    Gpi(S1(H, 20), Route::Apic, Trig::Level, Rst::Deep, Term::Pd20k),     // KB_DET_N_2
    Nf(S1(H, 21), Mode::Native1, Rst::PltRst, Term::Pu20k),               // I2C_21 (native1)
    Unused(S1(H, 22), Rst::Deep, Term::Pd20k),                            // not connected
    Nf(S1(H, 23), Mode::Native2, Rst::Deep, Term::Pu20k),                 // I2C_23 (native2)
    Gpi(S1(I, 0), Route::Apic, Trig::Level, Rst::PwrOk, Term::None),      // AC_PRESENT_2
    Gpo(S1(I, 1), Out::Low, Rst::PltRst),                                 // HDMI_HPD_CTRL_2
    Gpi(S1(I, 2), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),       // NFC_INT_N_2
    Nf(S1(I, 3), Mode::Native1, Rst::PwrOk, Term::None),                  // DDP_3 (native1)
    Unused(S1(I, 4), Rst::PwrOk, Term::None),                             // not connected
    Unused(S1(I, 5), Rst::PltRst, Term::None),                            // not connected
    Nf(S1(I, 6), Mode::Native2, Rst::PwrOk, Term::Pu20k),                 // DDP_6 (native2)
    Unused(S1(I, 7), Rst::PltRst, Term::Pd20k),                           // not connected
    Gpo(S1(I, 8), Out::High, Rst::PwrOk),                                 // LED_CHG_N_2
    Nf(S1(J, 1), Mode::Native2, Rst::Deep, Term::Pu20k),                  // DSW_1 (native2)
    Nf(S1(J, 2), Mode::Native3, Rst::PwrOk, Term::None),                  // DSW_2 (native3)
    Gpo(S1(J, 3), Out::Low, Rst::PwrOk),                                  // LED_PWR_N_2
    Gpo(S1(J, 4), Out::High, Rst::PwrOk),                                 // NFC_EN_2
    Nf(S1(J, 5), Mode::Native1, Rst::PltRst, Term::None),                 // DSW_5 (native1)
    Nf(S1(J, 7), Mode::Native1, Rst::PltRst, Term::None),                 // DSW_7 (native1)
    Nf(S1(J, 8), Mode::Native1, Rst::PltRst, Term::None),                 // DSW_8 (native1)
    Nf(S1(J, 9), Mode::Native1, Rst::Deep, Term::None),                   // DSW_9 (native1)
    Unused(S1(J, 10), Rst::Deep, Term::None),                             // not connected
    Gpo(S1(J, 11), Out::Low, Rst::Deep),                                  // FAN_PWR_EN_2
};

// 1-pad table.
constinit const GPIO_TABLE_ENTRY mGpioSingleFamilyC[1] = {
    Gpi(S1(C, 14), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None), // DGPU_PWROK
};

// 1-pad table.
constinit const GPIO_TABLE_ENTRY mGpioSingleFamilyD[1] = {
    Nf(S1(J, 0), Mode::Native1, Rst::PltRst, Term::Native), // DSW_0 (native1)
};
