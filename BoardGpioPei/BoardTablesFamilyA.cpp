// Family A board data (boards 4, 5, 20, 96, 129-134; series 2 pads).
//
// One line per pad: the helper names the pad's function (Gpo output, Gpi input, GpiInv inverted
// input, Nf native function, Unused), then its level or routes and trigger, its reset
// configuration and termination; the comment names the board signal.
#include "BoardTables.h"

using namespace GpioCfg;
using namespace PadGroups;

// Main table (140 pads).
constinit GPIO_TABLE_ENTRY mGpioFamilyA[140] = {
    Gpo(S2(A, 0), Out::High, Rst::PltRst),                           // LCD_VDD_EN
    Gpi(S2(A, 1), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),  // AC_PRESENT
    Nf(S2(A, 2), Mode::Native2, Rst::PltRst, Term::Pu20k),           // LPC_2 (native2)
    Gpi(S2(A, 3), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k), // NFC_INT_N
    Nf(S2(A, 5), Mode::Native1, Rst::PltRst, Term::Pu20k),           // LPC_5 (native1)
    Unused(S2(A, 6), Rst::PwrOk, Term::None),                        // not connected
    Gpo(S2(A, 7), Out::High, Rst::Deep),                   // PCH_WLAN_PWR_EN: radio power on
    Gpo(S2(A, 8), Out::Low, Rst::PltRst),                  // KB_BKLT_EN
    Gpo(S2(A, 9), Out::Low, Rst::PltRst),                  // TPM_RST_N
    Nf(S2(A, 11), Mode::Native2, Rst::PltRst, Term::None), // LPC_11 (native2)
    Gpo(S2(A, 12), Out::Low, Rst::PwrOk), // CRD_PWR_EN: card reader off until needed
    Nf(S2(A, 14), Mode::Native1, Rst::PltRst, Term::Native),           // LPC_14 (native1)
    Unused(S2(A, 15), Rst::Deep, Term::Pd20k),                         // not connected
    Nf(S2(A, 16), Mode::Native1, Rst::Deep),                           // LPC clock run (native 1)
    Nf(S2(A, 18), Mode::Native1, Rst::Deep, Term::Pu20k),              // LPC_18 (native1)
    Nf(S2(A, 19), Mode::Native3, Rst::PwrOk, Term::None),              // LPC_19 (native3)
    Gpi(S2(A, 20), Route::None, Trig::Level, Rst::PwrOk, Term::Pu20k), // DGPU_PWROK
    Nf(S2(A, 21), Mode::Native3, Rst::PltRst, Term::None),             // LPC_21 (native3)
    Gpo(S2(A, 22), Out::High, Rst::Deep),                              // FPS_RST_N
    Gpo(S2(A, 23), Out::Low, Rst::PltRst),                             // USB_PWR_EN
    Nf(S2(B, 0), Mode::Native3, Rst::PwrOk, Term::Native),             // SPI1_0 (native3)
    Nf(S2(B, 1), Mode::Native3, Rst::PltRst, Term::None),              // SPI1_1 (native3)
    Nf(S2(B, 2), Mode::Native2, Rst::Deep, Term::Pu20k),               // SPI1_2 (native2)
    Nf(S2(B, 3), Mode::Native2, Rst::Deep, Term::None),                // SPI1_3 (native2)
    GpiInv(S2(B, 4), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pu20k), // SIM_DET_N
    Nf(S2(B, 5), Mode::Native2, Rst::Deep, Term::None),                // SPI1_5 (native2)
    Nf(S2(B, 6), Mode::Native2, Rst::PltRst, Term::None),              // SPI1_6 (native2)
    Gpo(S2(B, 7), Out::Low, Rst::PltRst),                              // WWAN_RST_N
    Gpo(S2(B, 9), Out::High, Rst::PltRst),                             // SENSOR_HUB_RST_N
    Gpi(S2(B, 10), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),  // USB_OC_N
    Gpo(S2(B, 12), Out::High, Rst::PltRst),                            // CODEC_PWR_EN
    Nf(S2(B, 13), Mode::Native1, Rst::PwrOk, Term::Pu20k),             // SPI1_13 (native1)
    Gpi(S2(B, 14), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pd20k), // TPM_IRQ_N
    Gpo(S2(B, 16), Out::Low, Rst::PwrOk),                              // PCIE_SLOT_PERST_N
    Gpi(S2(B, 17), Route::Apic, Trig::Level, Rst::PltRst, Term::Pu20k,
        Own::Driver), // TCH_PNL_INT_N: touch panel interrupt
    Gpi(S2(B, 18), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),       // BAT_ALERT_N
    Nf(S2(B, 21), Mode::Native1, Rst::Deep, Term::None),                   // SPI1_21 (native1)
    Nf(S2(B, 22), Mode::Native3, Rst::PltRst, Term::None),                 // SPI1_22 (native3)
    Nf(S2(B, 23), Mode::Native1, Rst::PwrOk, Term::None),                  // SPI1_23 (native1)
    Nf(S2(C, 0), Mode::Native1, Rst::Deep, Term::Native),                  // SMB_0 (native1)
    Gpo(S2(C, 1), Out::High, Rst::Deep),                                   // DGPU_PWR_EN
    Nf(S2(C, 2), Mode::Native3, Rst::Deep, Term::Native),                  // SMB_2 (native3)
    Nf(S2(C, 3), Mode::Native1, Rst::PwrOk, Term::Pu20k),                  // SMB_3 (native1)
    Unused(S2(C, 4), Rst::Deep, Term::None),                               // not connected
    Nf(S2(C, 6), Mode::Native2, Rst::Deep, Term::None),                    // SMB_6 (native2)
    Gpi(S2(C, 7), Route::None, Trig::Level, Rst::Deep, Term::Pd20k),       // EC_SCI_N
    Nf(S2(C, 8), Mode::Native1, Rst::Deep, Term::Pu20k),                   // SMB_8 (native1)
    Nf(S2(C, 9), Mode::Native2, Rst::PwrOk, Term::Pu20k),                  // SMB_9 (native2)
    Gpo(S2(C, 10), Out::Low, Rst::PwrOk),                                  // DGPU_RST_N
    Gpo(S2(C, 11), Out::Low, Rst::PwrOk),                                  // M2_SSD_RST_N
    Nf(S2(C, 12), Mode::Native1, Rst::Deep, Term::None),                   // SMB_12 (native1)
    Nf(S2(C, 13), Mode::Native1, Rst::PltRst, Term::None),                 // SMB_13 (native1)
    Nf(S2(C, 15), Mode::Native3, Rst::PwrOk, Term::Native),                // SMB_15 (native3)
    Gpi(S2(C, 16), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),      // EC_SMI_N
    Gpi(S2(C, 17), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pd20k),     // TCH_PNL_INT_N
    Unused(S2(C, 18), Rst::PltRst, Term::None),                            // not connected
    Gpi(S2(C, 19), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),      // TPAD_INT_N
    Gpi(S2(C, 22), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),      // WLAN_WAKE_N
    Gpo(S2(C, 23), Out::Low, Rst::PltRst),                                 // WLAN_PERST_N
    Gpi(S2(D, 1), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pd20k),      // WWAN_WAKE_N
    Nf(S2(D, 2), Mode::Native1, Rst::Deep, Term::Native),                  // I2C_2 (native1)
    Gpi(S2(D, 3), Route::Apic, Trig::Level, Rst::PltRst, Term::Pd20k),     // SD_CD_N
    Gpo(S2(D, 4), Out::High, Rst::PwrOk),                                  // TBT_FORCE_PWR
    Gpo(S2(D, 5), Out::High, Rst::PltRst),                                 // HDMI_HPD_CTRL
    Gpo(S2(D, 6), Out::Low, Rst::PltRst),                                  // LED_CHG_N
    Nf(S2(D, 7), Mode::Native2, Rst::PwrOk, Term::Native),                 // I2C_7 (native2)
    Nf(S2(D, 8), Mode::Native1, Rst::PwrOk, Term::Pu20k),                  // I2C_8 (native1)
    Gpo(S2(D, 9), Out::High, Rst::Deep),                                   // LED_PWR_N
    Gpo(S2(D, 10), Out::Low, Rst::Deep),                                   // NFC_EN
    Gpi(S2(D, 11), Route::None, Trig::Level, Rst::PwrOk, Term::None),      // LID_SW_N
    Unused(S2(D, 12), Rst::Deep, Term::Pd20k),                             // not connected
    Gpo(S2(D, 13), Out::Low, Rst::PltRst),                                 // FAN_PWR_EN
    Unused(S2(D, 15), Rst::PwrOk, Term::None),                             // not connected
    Nf(S2(D, 16), Mode::Native1, Rst::PltRst, Term::None),                 // I2C_16 (native1)
    Gpi(S2(D, 18), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),      // PEN_DET_N
    Nf(S2(D, 19), Mode::Native2, Rst::Deep, Term::None),                   // I2C_19 (native2)
    Gpo(S2(D, 20), Out::High, Rst::Deep),                                  // SPK_MUTE_N
    Nf(S2(D, 21), Mode::Native2, Rst::PltRst, Term::Pu20k),                // I2C_21 (native2)
    Gpo(S2(D, 22), Out::Low, Rst::PwrOk),                                  // PEN_RST_N
    Gpo(S2(D, 23), Out::Low, Rst::PwrOk),                                  // WLAN_RST_N
    Gpi(S2(E, 0), Route::None, Trig::Level, Rst::Deep, Term::Pu20k),       // BOARD_ID0
    Nf(S2(E, 1), Mode::Native2, Rst::PwrOk, Term::None),                   // SATA_1 (native2)
    Nf(S2(E, 2), Mode::Native2, Rst::PwrOk, Term::Pu20k),                  // SATA_2 (native2)
    Gpi(S2(E, 3), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pd20k),      // BOARD_ID1
    Unused(S2(E, 4), Rst::Deep, Term::Pd20k),                              // not connected
    Nf(S2(E, 5), Mode::Native3, Rst::PltRst, Term::Native),                // SATA_5 (native3)
    Nf(S2(E, 6), Mode::Native1, Rst::PltRst, Term::Pu20k),                 // SATA_6 (native1)
    Unused(S2(E, 7), Rst::PltRst, Term::Pd20k),                            // not connected
    Unused(S2(E, 9), Rst::Deep, Term::Pd20k),                              // not connected
    GpiInv(S2(E, 10), Route::Apic, Trig::Level, Rst::PltRst, Term::Pd20k), // BOARD_ID2
    Nf(S2(E, 12), Mode::Native1, Rst::Deep, Term::Pu20k),                  // SATA_12 (native1)
    Gpi(S2(E, 13), Route::Apic, Trig::Level, Rst::Deep, Term::None),       // BOARD_ID3
    Gpo(S2(E, 14), Out::Low, Rst::PltRst),                                 // WWAN_PWR_EN
    Gpo(S2(E, 16), Out::High, Rst::Deep),                                  // TCH_PNL_RST_N
    Nf(S2(E, 17), Mode::Native2, Rst::Deep, Term::Native),                 // SATA_17 (native2)
    Gpi(S2(E, 18), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),       // MEM_CFG0
    Nf(S2(E, 20), Mode::Native2, Rst::PltRst, Term::Native),               // SATA_20 (native2)
    Nf(S2(E, 21), Mode::Native2, Rst::Deep, Term::Native),                 // SATA_21 (native2)
    Gpo(S2(E, 22), Out::High, Rst::PwrOk),                                 // CAM_PWR_EN
    Gpi(S2(E, 23), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),        // MEM_CFG1
    Nf(S2(F, 0), Mode::Native1, Rst::Deep, Term::None),                    // UART_0 (native1)
    Gpo(S2(F, 1), Out::High, Rst::Deep),                                   // SSD_PWR_EN
    Gpo(S2(F, 2), Out::High, Rst::PltRst),                                 // BT_RADIO_DIS_N
    Gpo(S2(F, 3), Out::Low, Rst::Deep),                                    // EC_WAKE_N
    Unused(S2(F, 4), Rst::PltRst, Term::None),                             // not connected
    Gpo(S2(F, 5), Out::High, Rst::Deep),                                   // CRD_RST_N
    Nf(S2(F, 6), Mode::Native2, Rst::PwrOk, Term::None),                   // UART_6 (native2)
    Nf(S2(F, 7), Mode::Native3, Rst::Deep, Term::Pu20k),                   // UART_7 (native3)
    Gpo(S2(F, 8), Out::Low, Rst::PltRst),                                  // AUDIO_AMP_EN
    Nf(S2(F, 9), Mode::Native1, Rst::PwrOk, Term::None),                   // UART_9 (native1)
    Nf(S2(F, 10), Mode::Native3, Rst::PwrOk, Term::Pu20k),                 // UART_10 (native3)
    GpiInv(S2(F, 11), Route::Apic, Trig::Level, Rst::Deep, Term::Pu20k),   // HP_JACK_DET
    Nf(S2(F, 12), Mode::Native3, Rst::Deep, Term::Native),                 // UART_12 (native3)
    Nf(S2(F, 13), Mode::Native2, Rst::Deep, Term::Native),                 // UART_13 (native2)
    Gpo(S2(F, 14), Out::Low, Rst::PltRst),                                 // LCD_VDD_EN_2
    Unused(S2(F, 15), Rst::Deep, Term::None),                              // not connected
    Gpo(S2(F, 18), Out::Low, Rst::PwrOk),                                  // KB_BKLT_EN_2
    Nf(S2(F, 19), Mode::Native3, Rst::PwrOk, Term::None),                  // UART_19 (native3)
    Nf(S2(F, 20), Mode::Native1, Rst::Deep, Term::Native),                 // UART_20 (native1)
    Nf(S2(F, 21), Mode::Native3, Rst::PltRst, Term::Pu20k),                // UART_21 (native3)
    Nf(S2(F, 22), Mode::Native1, Rst::Deep, Term::None),                   // UART_22 (native1)
    Nf(S2(F, 23), Mode::Native2, Rst::PwrOk, Term::None),                  // UART_23 (native2)
    Unused(S2(G, 0), Rst::PltRst, Term::Pd20k),                            // not connected
    Gpo(S2(G, 1), Out::Low, Rst::Deep),                                    // TPM_RST_N_2
    Nf(S2(G, 2), Mode::Native3, Rst::Deep, Term::None),                    // SD_2 (native3)
    Gpi(S2(G, 3), Route::None, Trig::Level, Rst::Deep, Term::Pd20k),       // DOCK_DET_N
    Nf(S2(G, 4), Mode::Native3, Rst::PltRst, Term::None),                  // SD_4 (native3)
    Gpi(S2(G, 5), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k),     // TBT_INT_N
    Nf(S2(G, 6), Mode::Native1, Rst::PltRst, Term::None),                  // SD_6 (native1)
    Nf(S2(J, 0), Mode::Native2, Rst::PltRst, Term::Native),                // DSW_0 (native2)
    Unused(S2(J, 1), Rst::PltRst, Term::None),                             // not connected
    Gpo(S2(J, 2), Out::Low, Rst::PwrOk),                                   // FPS_RST_N_2
    Unused(S2(J, 3), Rst::Deep, Term::None),                               // not connected
    Gpi(S2(J, 4), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),       // CODEC_INT_N
    Nf(S2(J, 6), Mode::Native3, Rst::PltRst, Term::Pu20k),                 // DSW_6 (native3)
    Unused(S2(J, 7), Rst::PltRst, Term::None),                             // not connected
    Gpi(S2(J, 8), Route::Smi, Trig::Edge, Rst::PwrOk, Term::None),         // FPS_INT_N
    Unused(S2(J, 9), Rst::PwrOk, Term::Pd20k),                             // not connected
    Nf(S2(J, 10), Mode::Native1, Rst::PltRst, Term::None),                 // DSW_10 (native1)
    Nf(S2(J, 11), Mode::Native3, Rst::Deep, Term::None),                   // DSW_11 (native3)
};

// Main table (129 pads).
constinit GPIO_TABLE_ENTRY mGpioFamilyA129[129] = {
    Nf(S2(A, 0), Mode::Native1, Rst::PltRst, Term::Pu20k),            // LPC_0 (native1)
    Gpo(S2(A, 1), Out::Low, Rst::PltRst),                             // USB_PWR_EN
    Nf(S2(A, 2), Mode::Native3, Rst::PwrOk, Term::None),              // LPC_2 (native3)
    Unused(S2(A, 3), Rst::PwrOk, Term::Pd20k),                        // not connected
    Nf(S2(A, 4), Mode::Native3, Rst::PltRst, Term::Pu20k),            // LPC_4 (native3)
    Gpi(S2(A, 5), Route::None, Trig::Level, Rst::PwrOk, Term::Pu20k), // SENSOR_HUB_INT_N
    Gpi(S2(A, 6), Route::None, Trig::Level, Rst::PwrOk, Term::Pd20k), // ACC_INT
    Gpo(S2(A, 7), Out::High, Rst::Deep),        // PCH_WLAN_PWR_EN: radio power on
    Unused(S2(A, 8), Rst::PltRst, Term::Pd20k), // not connected
    Gpo(S2(A, 9), Out::High, Rst::PltRst),      // WWAN_RST_N
    Gpo(S2(A, 10), Out::High, Rst::Deep),       // SENSOR_HUB_RST_N
    Gpo(S2(A, 12), Out::Low, Rst::PwrOk),       // CRD_PWR_EN: card reader off until needed
    Nf(S2(A, 13), Mode::Native1, Rst::PwrOk, Term::None),                // LPC_13 (native1)
    Gpi(S2(A, 14), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pd20k),     // KB_DET_N
    Nf(S2(A, 16), Mode::Native1, Rst::Deep),                             // LPC clock run (native 1)
    GpiInv(S2(A, 17), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k), // AC_PRESENT
    Unused(S2(A, 18), Rst::Deep, Term::None),                            // not connected
    Gpo(S2(A, 19), Out::High, Rst::PltRst),                              // CODEC_PWR_EN
    Gpo(S2(A, 20), Out::Low, Rst::PwrOk),                                // PCIE_SLOT_PERST_N
    Unused(S2(A, 21), Rst::PltRst, Term::None),                          // not connected
    Gpi(S2(A, 22), Route::Apic, Trig::Level, Rst::Deep, Term::Pu20k),    // NFC_INT_N
    Unused(S2(A, 23), Rst::Deep, Term::None),                            // not connected
    Gpo(S2(B, 0), Out::Low, Rst::PwrOk),                                 // DGPU_PWR_EN
    Nf(S2(B, 1), Mode::Native1, Rst::Deep, Term::Pu20k),                 // SPI1_1 (native1)
    Gpo(S2(B, 2), Out::Low, Rst::PwrOk),                                 // DGPU_RST_N
    Gpi(S2(B, 3), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pd20k),      // DGPU_PWROK
    Gpo(S2(B, 4), Out::High, Rst::Deep),                                 // M2_SSD_RST_N
    Gpo(S2(B, 5), Out::Low, Rst::PwrOk),                                 // WLAN_PERST_N
    Gpo(S2(B, 6), Out::Low, Rst::PwrOk),                                 // TBT_FORCE_PWR
    Unused(S2(B, 7), Rst::PwrOk, Term::None),                            // not connected
    Nf(S2(B, 8), Mode::Native1, Rst::PwrOk, Term::Native),               // SPI1_8 (native1)
    Gpo(S2(B, 9), Out::High, Rst::PwrOk),                                // HDMI_HPD_CTRL
    Nf(S2(B, 10), Mode::Native1, Rst::Deep, Term::Native),               // SPI1_10 (native1)
    Gpo(S2(B, 12), Out::High, Rst::PltRst),                              // LED_CHG_N
    Gpi(S2(B, 13), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),      // SIM_DET_N
    Gpi(S2(B, 14), Route::Smi, Trig::Edge, Rst::Deep, Term::None),       // USB_OC_N
    Unused(S2(B, 15), Rst::PltRst, Term::Pd20k),                         // not connected
    Nf(S2(B, 16), Mode::Native2, Rst::Deep, Term::Pu20k),                // SPI1_16 (native2)
    Gpi(S2(B, 17), Route::Apic, Trig::Level, Rst::PltRst, Term::Pu20k,
        Own::Driver),                           // TCH_PNL_INT_N: touch panel interrupt
    Unused(S2(B, 18), Rst::PltRst, Term::None), // not connected
    Gpi(S2(B, 20), Route::Apic, Trig::Level, Rst::Deep, Term::None),       // TPM_IRQ_N
    Gpo(S2(B, 21), Out::Low, Rst::PltRst),                                 // LED_PWR_N
    GpiInv(S2(B, 22), Route::Smi, Trig::Edge, Rst::Deep, Term::Pd20k),     // BAT_ALERT_N
    Unused(S2(B, 23), Rst::Deep, Term::Pd20k),                             // not connected
    Nf(S2(C, 0), Mode::Native1, Rst::PltRst, Term::Native),                // SMB_0 (native1)
    Nf(S2(C, 1), Mode::Native1, Rst::PwrOk, Term::None),                   // SMB_1 (native1)
    Gpi(S2(C, 2), Route::None, Trig::Level, Rst::PwrOk, Term::Pd20k),      // EC_SCI_N
    Nf(S2(C, 4), Mode::Native1, Rst::PltRst, Term::None),                  // SMB_4 (native1)
    Nf(S2(C, 5), Mode::Native1, Rst::Deep, Term::None),                    // SMB_5 (native1)
    Nf(S2(C, 6), Mode::Native1, Rst::PltRst, Term::Pu20k),                 // SMB_6 (native1)
    Gpi(S2(C, 7), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),        // EC_SMI_N
    GpiInv(S2(C, 8), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),     // TCH_PNL_INT_N
    Gpo(S2(C, 9), Out::Low, Rst::PwrOk),                                   // NFC_EN
    Gpo(S2(C, 11), Out::High, Rst::PltRst),                                // FAN_PWR_EN
    Gpo(S2(C, 12), Out::Low, Rst::Deep),                                   // SPK_MUTE_N
    Gpi(S2(C, 13), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),        // TPAD_INT_N
    Unused(S2(C, 16), Rst::Deep, Term::None),                              // not connected
    Nf(S2(C, 17), Mode::Native2, Rst::PltRst, Term::Pu20k),                // SMB_17 (native2)
    Gpo(S2(C, 18), Out::Low, Rst::PwrOk),                                  // PEN_RST_N
    Nf(S2(C, 19), Mode::Native1, Rst::Deep, Term::None),                   // SMB_19 (native1)
    Gpi(S2(C, 20), Route::None, Trig::Level, Rst::PltRst, Term::Pu20k),    // WLAN_WAKE_N
    Nf(S2(C, 23), Mode::Native1, Rst::Deep, Term::Native),                 // SMB_23 (native1)
    Unused(S2(D, 0), Rst::PltRst, Term::Pd20k),                            // not connected
    Nf(S2(D, 1), Mode::Native2, Rst::PwrOk, Term::None),                   // I2C_1 (native2)
    Gpo(S2(D, 2), Out::High, Rst::Deep),                                   // WLAN_RST_N
    Gpo(S2(D, 3), Out::High, Rst::Deep),                                   // WWAN_PWR_EN
    Gpo(S2(D, 5), Out::Low, Rst::Deep),                                    // TCH_PNL_RST_N
    Nf(S2(D, 7), Mode::Native1, Rst::Deep, Term::None),                    // I2C_7 (native1)
    Nf(S2(D, 8), Mode::Native2, Rst::Deep, Term::None),                    // I2C_8 (native2)
    Nf(S2(D, 9), Mode::Native2, Rst::Deep, Term::Pu20k),                   // I2C_9 (native2)
    Unused(S2(D, 11), Rst::PltRst, Term::Pd20k),                           // not connected
    Nf(S2(D, 12), Mode::Native2, Rst::Deep, Term::None),                   // I2C_12 (native2)
    Nf(S2(D, 13), Mode::Native1, Rst::Deep, Term::None),                   // I2C_13 (native1)
    Nf(S2(D, 14), Mode::Native3, Rst::PwrOk, Term::None),                  // I2C_14 (native3)
    Nf(S2(D, 16), Mode::Native2, Rst::Deep, Term::None),                   // I2C_16 (native2)
    Nf(S2(D, 17), Mode::Native1, Rst::PltRst, Term::Pu20k),                // I2C_17 (native1)
    Unused(S2(D, 19), Rst::PwrOk, Term::None),                             // not connected
    Nf(S2(D, 22), Mode::Native2, Rst::PltRst, Term::None),                 // I2C_22 (native2)
    Unused(S2(D, 23), Rst::PwrOk, Term::Pd20k),                            // not connected
    Unused(S2(E, 1), Rst::PwrOk, Term::None),                              // not connected
    Gpo(S2(E, 2), Out::High, Rst::PwrOk),                                  // CAM_PWR_EN
    Nf(S2(E, 3), Mode::Native3, Rst::Deep, Term::Native),                  // SATA_3 (native3)
    Gpo(S2(E, 4), Out::High, Rst::PltRst),                                 // SSD_PWR_EN
    Nf(S2(E, 5), Mode::Native1, Rst::PltRst, Term::Pu20k),                 // SATA_5 (native1)
    Gpi(S2(E, 6), Route::None, Trig::Level, Rst::PwrOk, Term::Pd20k),      // WWAN_WAKE_N
    Unused(S2(E, 7), Rst::PltRst, Term::Pd20k),                            // not connected
    Nf(S2(E, 9), Mode::Native1, Rst::PltRst, Term::None),                  // SATA_9 (native1)
    Gpi(S2(E, 10), Route::None, Trig::Level, Rst::Deep, Term::Pd20k),      // SD_CD_N
    Nf(S2(E, 11), Mode::Native2, Rst::PwrOk, Term::None),                  // SATA_11 (native2)
    Unused(S2(E, 12), Rst::PltRst, Term::Pd20k),                           // not connected
    Nf(S2(E, 13), Mode::Native1, Rst::Deep, Term::Pu20k),                  // SATA_13 (native1)
    GpiInv(S2(E, 14), Route::Apic, Trig::Level, Rst::PltRst, Term::Pu20k), // LID_SW_N
    Gpi(S2(E, 15), Route::None, Trig::Level, Rst::PwrOk, Term::None),      // PEN_DET_N
    Gpo(S2(E, 16), Out::High, Rst::PwrOk),                                 // BT_RADIO_DIS_N
    Gpo(S2(E, 17), Out::High, Rst::Deep),                                  // EC_WAKE_N
    Unused(S2(E, 18), Rst::Deep, Term::Pd20k),                             // not connected
    Nf(S2(E, 19), Mode::Native1, Rst::Deep, Term::None),                   // SATA_19 (native1)
    Nf(S2(E, 20), Mode::Native1, Rst::PltRst, Term::Pu20k),                // SATA_20 (native1)
    Nf(S2(E, 21), Mode::Native3, Rst::PwrOk, Term::None),                  // SATA_21 (native3)
    Gpi(S2(E, 23), Route::Sci, Trig::Edge, Rst::PltRst, Term::None),       // BOARD_ID0
    Gpo(S2(F, 0), Out::Low, Rst::PltRst),                                  // CRD_RST_N
    Gpi(S2(F, 1), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),         // BOARD_ID1
    Gpo(S2(F, 2), Out::High, Rst::Deep),                                   // AUDIO_AMP_EN
    Nf(S2(F, 3), Mode::Native2, Rst::PwrOk, Term::None),                   // UART_3 (native2)
    Gpi(S2(F, 4), Route::Apic, Trig::Level, Rst::Deep, Term::Pu20k),       // BOARD_ID2
    Nf(S2(F, 5), Mode::Native1, Rst::Deep, Term::Pu20k),                   // UART_5 (native1)
    Gpi(S2(F, 7), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),        // BOARD_ID3
    Gpo(S2(F, 10), Out::High, Rst::Deep),                                  // LCD_VDD_EN
    Gpo(S2(F, 12), Out::Low, Rst::PltRst),                                 // KB_BKLT_EN
    Unused(S2(F, 13), Rst::PwrOk, Term::Pd20k),                            // not connected
    Nf(S2(F, 14), Mode::Native1, Rst::PwrOk, Term::None),                  // UART_14 (native1)
    Gpi(S2(F, 15), Route::None, Trig::Level, Rst::PltRst, Term::None),     // MEM_CFG0
    Gpo(S2(F, 19), Out::Low, Rst::PwrOk),                                  // TPM_RST_N
    Gpo(S2(F, 20), Out::Low, Rst::PltRst),                                 // FPS_RST_N
    Gpi(S2(F, 21), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),      // MEM_CFG1
    Nf(S2(F, 22), Mode::Native3, Rst::Deep, Term::None),                   // UART_22 (native3)
    Gpi(S2(F, 23), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pd20k),      // HP_JACK_DET
    Gpi(S2(G, 0), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pu20k),       // DOCK_DET_N
    Nf(S2(G, 1), Mode::Native1, Rst::Deep, Term::Pu20k),                   // SD_1 (native1)
    Gpi(S2(G, 2), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),         // TBT_INT_N
    Nf(S2(G, 4), Mode::Native1, Rst::PltRst, Term::None),                  // SD_4 (native1)
    Nf(S2(G, 6), Mode::Native1, Rst::Deep, Term::None),                    // SD_6 (native1)
    Gpo(S2(G, 7), Out::Low, Rst::PltRst),                                  // USB_PWR_EN_2
    Gpi(S2(J, 2), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k),      // CODEC_INT_N
    Gpi(S2(J, 5), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),         // FPS_INT_N
    Nf(S2(J, 6), Mode::Native1, Rst::Deep, Term::Pu20k),                   // DSW_6 (native1)
    Unused(S2(J, 7), Rst::Deep, Term::None),                               // not connected
    Gpi(S2(J, 9), Route::None, Trig::Level, Rst::Deep, Term::None),        // SENSOR_HUB_INT_N_2
    Nf(S2(J, 11), Mode::Native1, Rst::PwrOk, Term::None),                  // DSW_11 (native1)
};

// Main table (51 pads).
constinit GPIO_TABLE_ENTRY mGpioFamilyA132[51] = {
    Gpo(S2(A, 2), Out::High, Rst::PwrOk),                  // WWAN_RST_N
    Nf(S2(A, 5), Mode::Native2, Rst::Deep, Term::None),    // LPC_5 (native2)
    Gpo(S2(A, 7), Out::High, Rst::Deep),                   // PCH_WLAN_PWR_EN: radio power on
    Gpo(S2(A, 10), Out::Low, Rst::PwrOk),                  // SENSOR_HUB_RST_N
    Nf(S2(A, 11), Mode::Native1, Rst::PltRst, Term::None), // LPC_11 (native1)
    Gpo(S2(A, 12), Out::Low, Rst::PwrOk),    // CRD_PWR_EN: card reader off until needed
    Nf(S2(A, 16), Mode::Native1, Rst::Deep), // LPC clock run (native 1)
    Nf(S2(A, 22), Mode::Native3, Rst::PltRst, Term::None), // LPC_22 (native3)
    Nf(S2(B, 0), Mode::Native1, Rst::Deep, Term::None),    // SPI1_0 (native1)
    Nf(S2(B, 6), Mode::Native2, Rst::PwrOk, Term::Native), // SPI1_6 (native2)
    Nf(S2(B, 9), Mode::Native1, Rst::PltRst, Term::None),  // SPI1_9 (native1)
    Gpo(S2(B, 13), Out::High, Rst::PltRst),                // CODEC_PWR_EN
    Gpi(S2(B, 16), Route::Apic, Trig::Level, Rst::PltRst, Term::Pu20k,
        Own::Driver),                                       // TCH_PNL_INT_N: touch panel interrupt
    Nf(S2(B, 17), Mode::Native2, Rst::PwrOk, Term::None),   // SPI1_17 (native2)
    Unused(S2(B, 21), Rst::PwrOk, Term::Pd20k),             // not connected
    Nf(S2(B, 22), Mode::Native1, Rst::PwrOk, Term::Native), // SPI1_22 (native1)
    GpiInv(S2(C, 2), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),    // ACC_INT
    Gpo(S2(C, 5), Out::Low, Rst::PwrOk),                                 // PCIE_SLOT_PERST_N
    Unused(S2(C, 19), Rst::PwrOk, Term::Pd20k),                          // not connected
    GpiInv(S2(D, 0), Route::Apic, Trig::Level, Rst::PltRst, Term::None), // KB_DET_N
    Nf(S2(D, 5), Mode::Native3, Rst::Deep, Term::None),                  // I2C_5 (native3)
    Gpo(S2(D, 10), Out::High, Rst::PltRst),                              // DGPU_PWR_EN
    Nf(S2(D, 11), Mode::Native1, Rst::PltRst, Term::Pu20k),              // I2C_11 (native1)
    Gpo(S2(D, 13), Out::Low, Rst::Deep),                                 // DGPU_RST_N
    Gpi(S2(D, 21), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),      // AC_PRESENT
    Gpi(S2(E, 0), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),       // NFC_INT_N
    Gpo(S2(E, 5), Out::Low, Rst::PwrOk),                                 // M2_SSD_RST_N
    Nf(S2(E, 7), Mode::Native1, Rst::PltRst, Term::None),                // SATA_7 (native1)
    Unused(S2(E, 8), Rst::Deep, Term::Pd20k),                            // not connected
    Gpo(S2(E, 9), Out::High, Rst::Deep),                                 // WLAN_PERST_N
    Unused(S2(E, 10), Rst::PwrOk, Term::Pd20k),                          // not connected
    Nf(S2(E, 12), Mode::Native1, Rst::PwrOk, Term::None),                // SATA_12 (native1)
    Nf(S2(E, 13), Mode::Native2, Rst::PwrOk, Term::Pu20k),               // SATA_13 (native2)
    Nf(S2(E, 14), Mode::Native1, Rst::Deep, Term::Pu20k),                // SATA_14 (native1)
    Gpo(S2(E, 15), Out::High, Rst::PwrOk),                               // TBT_FORCE_PWR
    Gpo(S2(E, 16), Out::High, Rst::Deep),                                // HDMI_HPD_CTRL
    Unused(S2(E, 17), Rst::PltRst, Term::Pd20k),                         // not connected
    Nf(S2(E, 22), Mode::Native2, Rst::PwrOk, Term::Native),              // SATA_22 (native2)
    Gpo(S2(E, 23), Out::Low, Rst::PwrOk),                                // LED_CHG_N
    Nf(S2(F, 3), Mode::Native1, Rst::PwrOk, Term::Native),               // UART_3 (native1)
    Gpo(S2(F, 5), Out::Low, Rst::Deep),                                  // LED_PWR_N
    Nf(S2(F, 6), Mode::Native3, Rst::PltRst, Term::Pu20k),               // UART_6 (native3)
    Nf(S2(F, 7), Mode::Native1, Rst::PltRst, Term::Pu20k),               // UART_7 (native1)
    Gpo(S2(F, 9), Out::High, Rst::PwrOk),                                // NFC_EN
    Gpi(S2(F, 16), Route::Apic, Trig::Level, Rst::PltRst, Term::Pd20k),  // DGPU_PWROK
    Nf(S2(F, 18), Mode::Native1, Rst::PltRst, Term::Pu20k),              // UART_18 (native1)
    Gpo(S2(G, 1), Out::High, Rst::PltRst),                               // FAN_PWR_EN
    Nf(S2(J, 0), Mode::Native2, Rst::PwrOk, Term::None),                 // DSW_0 (native2)
    GpiInv(S2(J, 7), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),   // SIM_DET_N
    Nf(S2(J, 8), Mode::Native2, Rst::PwrOk, Term::None),                 // DSW_8 (native2)
    Unused(S2(J, 9), Rst::Deep, Term::None),                             // not connected
};

// Main table (103 pads).
constinit GPIO_TABLE_ENTRY mGpioFamilyA134[103] = {
    Gpo(S2(A, 2), Out::Low, Rst::Deep),                    // SPK_MUTE_N
    Unused(S2(A, 3), Rst::Deep, Term::Pd20k),              // not connected
    Gpo(S2(A, 7), Out::High, Rst::Deep),                   // PCH_WLAN_PWR_EN: radio power on
    Gpo(S2(A, 9), Out::High, Rst::PltRst),                 // PEN_RST_N
    Nf(S2(A, 10), Mode::Native3, Rst::PwrOk, Term::Pu20k), // LPC_10 (native3)
    Nf(S2(A, 11), Mode::Native3, Rst::PwrOk, Term::None),  // LPC_11 (native3)
    Gpo(S2(A, 12), Out::Low, Rst::PwrOk),       // CRD_PWR_EN: card reader off until needed
    Unused(S2(A, 13), Rst::PwrOk, Term::Pd20k), // not connected
    GpiInv(S2(A, 14), Route::Apic, Trig::Level, Rst::PwrOk, Term::None), // USB_OC_N
    Gpi(S2(A, 15), Route::None, Trig::Level, Rst::PwrOk, Term::Pu20k),   // TPM_IRQ_N
    Nf(S2(A, 16), Mode::Native1, Rst::Deep),                             // LPC clock run (native 1)
    Nf(S2(A, 18), Mode::Native1, Rst::PwrOk, Term::Pu20k),               // LPC_18 (native1)
    Gpi(S2(A, 19), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k),      // BAT_ALERT_N
    Gpo(S2(B, 0), Out::Low, Rst::PltRst),                                // WLAN_RST_N
    Gpi(S2(B, 3), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pu20k),      // EC_SCI_N
    Gpo(S2(B, 5), Out::High, Rst::PltRst),                               // WWAN_PWR_EN
    Unused(S2(B, 6), Rst::PwrOk, Term::Pd20k),                           // not connected
    Gpi(S2(B, 7), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pd20k),      // EC_SMI_N
    Gpi(S2(B, 10), Route::Apic, Trig::Level, Rst::PltRst, Term::None),   // TCH_PNL_INT_N
    Unused(S2(B, 11), Rst::PwrOk, Term::None),                           // not connected
    Gpi(S2(B, 16), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),     // TPAD_INT_N
    Gpi(S2(B, 17), Route::Apic, Trig::Level, Rst::PltRst, Term::Pu20k,
        Own::Driver),                                       // TCH_PNL_INT_N: touch panel interrupt
    Nf(S2(B, 18), Mode::Native3, Rst::Deep, Term::Native),  // SPI1_18 (native3)
    Nf(S2(B, 19), Mode::Native2, Rst::Deep, Term::None),    // SPI1_19 (native2)
    Nf(S2(B, 20), Mode::Native1, Rst::PwrOk, Term::Native), // SPI1_20 (native1)
    Gpi(S2(B, 21), Route::None, Trig::Level, Rst::PltRst, Term::None),  // WLAN_WAKE_N
    Unused(S2(B, 22), Rst::Deep, Term::Pd20k),                          // not connected
    Gpo(S2(B, 23), Out::High, Rst::PltRst),                             // TCH_PNL_RST_N
    Gpi(S2(C, 0), Route::Apic, Trig::Level, Rst::PltRst, Term::None),   // WWAN_WAKE_N
    Unused(S2(C, 6), Rst::PltRst, Term::None),                          // not connected
    Gpo(S2(C, 8), Out::Low, Rst::Deep),                                 // CAM_PWR_EN
    Gpo(S2(C, 9), Out::High, Rst::PltRst),                              // SSD_PWR_EN
    Gpo(S2(C, 10), Out::High, Rst::PltRst),                             // BT_RADIO_DIS_N
    Nf(S2(C, 12), Mode::Native1, Rst::PwrOk, Term::Native),             // SMB_12 (native1)
    Nf(S2(C, 13), Mode::Native2, Rst::PltRst, Term::Native),            // SMB_13 (native2)
    Gpi(S2(C, 17), Route::None, Trig::Level, Rst::PltRst, Term::None),  // SD_CD_N
    Unused(S2(C, 18), Rst::PwrOk, Term::Pd20k),                         // not connected
    Gpo(S2(C, 19), Out::Low, Rst::PltRst),                              // EC_WAKE_N
    Nf(S2(C, 22), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // SMB_22 (native1)
    Nf(S2(D, 0), Mode::Native3, Rst::Deep, Term::None),                 // I2C_0 (native3)
    Nf(S2(D, 2), Mode::Native3, Rst::PltRst, Term::None),               // I2C_2 (native3)
    Gpi(S2(D, 5), Route::Smi, Trig::Edge, Rst::PwrOk, Term::Pu20k),     // LID_SW_N
    Gpo(S2(D, 6), Out::High, Rst::PltRst),                              // CRD_RST_N
    Unused(S2(D, 7), Rst::PltRst, Term::None),                          // not connected
    Nf(S2(D, 8), Mode::Native3, Rst::PwrOk, Term::None),                // I2C_8 (native3)
    Gpi(S2(D, 10), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),   // PEN_DET_N
    Nf(S2(D, 11), Mode::Native3, Rst::PwrOk, Term::None),               // I2C_11 (native3)
    Gpo(S2(D, 13), Out::High, Rst::PltRst),                             // AUDIO_AMP_EN
    Gpo(S2(D, 14), Out::Low, Rst::Deep),                                // LCD_VDD_EN
    Nf(S2(D, 15), Mode::Native2, Rst::Deep, Term::Native),              // I2C_15 (native2)
    Nf(S2(D, 17), Mode::Native1, Rst::PwrOk, Term::None),               // I2C_17 (native1)
    Unused(S2(D, 19), Rst::PwrOk, Term::Pd20k),                         // not connected
    Nf(S2(D, 20), Mode::Native1, Rst::PwrOk, Term::None),               // I2C_20 (native1)
    Nf(S2(D, 21), Mode::Native3, Rst::PltRst, Term::Pu20k),             // I2C_21 (native3)
    Unused(S2(D, 23), Rst::Deep, Term::None),                           // not connected
    Unused(S2(E, 1), Rst::PwrOk, Term::None),                           // not connected
    Nf(S2(E, 3), Mode::Native3, Rst::PltRst, Term::Native),             // SATA_3 (native3)
    Nf(S2(E, 4), Mode::Native2, Rst::Deep, Term::Pu20k),                // SATA_4 (native2)
    Gpo(S2(E, 5), Out::Low, Rst::Deep),                                 // KB_BKLT_EN
    Nf(S2(E, 6), Mode::Native1, Rst::PwrOk, Term::None),                // SATA_6 (native1)
    Gpo(S2(E, 7), Out::Low, Rst::PltRst),                               // TPM_RST_N
    Nf(S2(E, 8), Mode::Native1, Rst::PltRst, Term::Native),             // SATA_8 (native1)
    Gpi(S2(E, 9), Route::None, Trig::Level, Rst::PltRst, Term::Pu20k),  // BOARD_ID0
    Gpi(S2(E, 11), Route::Sci, Trig::Edge, Rst::Deep, Term::Pd20k),     // BOARD_ID1
    Nf(S2(E, 13), Mode::Native3, Rst::Deep, Term::None),                // SATA_13 (native3)
    Gpo(S2(E, 15), Out::High, Rst::Deep),                               // FPS_RST_N
    Unused(S2(E, 16), Rst::PltRst, Term::Pd20k),                        // not connected
    Gpo(S2(E, 17), Out::High, Rst::PltRst),                             // USB_PWR_EN
    Gpo(S2(E, 20), Out::Low, Rst::Deep),                                // WWAN_RST_N
    Nf(S2(E, 21), Mode::Native2, Rst::PltRst, Term::Native),            // SATA_21 (native2)
    Unused(S2(E, 22), Rst::PltRst, Term::Pd20k),                        // not connected
    Nf(S2(E, 23), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // SATA_23 (native1)
    GpiInv(S2(F, 2), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),  // BOARD_ID2
    Nf(S2(F, 5), Mode::Native2, Rst::PwrOk, Term::Pu20k),               // UART_5 (native2)
    Gpo(S2(F, 6), Out::High, Rst::Deep),                                // SENSOR_HUB_RST_N
    GpiInv(S2(F, 8), Route::Sci, Trig::Edge, Rst::PwrOk, Term::Pu20k),  // BOARD_ID3
    Gpi(S2(F, 9), Route::Smi, Trig::Edge, Rst::Deep, Term::Pd20k),      // MEM_CFG0
    Nf(S2(F, 11), Mode::Native1, Rst::PwrOk, Term::None),               // UART_11 (native1)
    Nf(S2(F, 12), Mode::Native1, Rst::PwrOk, Term::Pu20k),              // UART_12 (native1)
    Nf(S2(F, 13), Mode::Native1, Rst::PltRst, Term::Pu20k),             // UART_13 (native1)
    Unused(S2(F, 15), Rst::PltRst, Term::None),                         // not connected
    Nf(S2(F, 16), Mode::Native3, Rst::PltRst, Term::None),              // UART_16 (native3)
    Gpo(S2(F, 17), Out::Low, Rst::PltRst),                              // CODEC_PWR_EN
    Gpo(S2(F, 18), Out::Low, Rst::PltRst),                              // PCIE_SLOT_PERST_N
    GpiInv(S2(F, 19), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),  // MEM_CFG1
    Gpi(S2(F, 20), Route::None, Trig::Level, Rst::PltRst, Term::Pd20k), // HP_JACK_DET
    Gpo(S2(F, 21), Out::High, Rst::Deep),                               // DGPU_PWR_EN
    Gpo(S2(F, 22), Out::High, Rst::Deep),                               // DGPU_RST_N
    Gpo(S2(F, 23), Out::Low, Rst::PwrOk),                               // M2_SSD_RST_N
    Gpo(S2(G, 0), Out::Low, Rst::PltRst),                               // WLAN_PERST_N
    Nf(S2(G, 1), Mode::Native1, Rst::PltRst, Term::None),               // SD_1 (native1)
    Unused(S2(G, 4), Rst::PltRst, Term::None),                          // not connected
    Gpo(S2(G, 5), Out::Low, Rst::PltRst),                               // TBT_FORCE_PWR
    Nf(S2(G, 7), Mode::Native1, Rst::Deep, Term::Native),               // SD_7 (native1)
    Gpo(S2(J, 0), Out::High, Rst::Deep),                                // HDMI_HPD_CTRL
    Gpi(S2(J, 1), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),      // DOCK_DET_N
    Gpo(S2(J, 2), Out::High, Rst::Deep),                                // LED_CHG_N
    Unused(S2(J, 3), Rst::Deep, Term::None),                            // not connected
    Nf(S2(J, 4), Mode::Native3, Rst::Deep, Term::None),                 // DSW_4 (native3)
    Gpo(S2(J, 5), Out::Low, Rst::Deep),                                 // LED_PWR_N
    Nf(S2(J, 6), Mode::Native3, Rst::PwrOk, Term::Native),              // DSW_6 (native3)
    Unused(S2(J, 10), Rst::PwrOk, Term::None),                          // not connected
    Gpo(S2(J, 11), Out::High, Rst::Deep),                               // NFC_EN
};

// 2-pad table.
constinit const GPIO_TABLE_ENTRY mGpioFamilyASecond[2] = {
    Unused(S2(E, 10), Rst::PltRst, Term::None),             // not connected
    Nf(S2(F, 13), Mode::Native2, Rst::PltRst, Term::Pu20k), // UART_13 (native2)
};

// 6-pad table.
constinit const GPIO_TABLE_ENTRY mGpioFamilyASecond96[6] = {
    Gpo(S2(C, 7), Out::High, Rst::PltRst),                               // FAN_PWR_EN
    Unused(S2(C, 16), Rst::PwrOk, Term::Pd20k),                          // not connected
    Gpo(S2(D, 3), Out::Low, Rst::PwrOk),                                 // SPK_MUTE_N
    Unused(S2(F, 6), Rst::PwrOk, Term::None),                            // not connected
    GpiInv(S2(J, 2), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pu20k), // TBT_INT_N
    Nf(S2(J, 7), Mode::Native2, Rst::Deep, Term::Native),                // DSW_7 (native2)
};

// 12-pad table.
constinit const GPIO_TABLE_ENTRY mGpioFamilyASecond129[12] = {
    Gpo(S2(A, 3), Out::Low, Rst::PwrOk),                             // PEN_RST_N
    Nf(S2(A, 6), Mode::Native1, Rst::PltRst, Term::None),            // LPC_6 (native1)
    Nf(S2(B, 8), Mode::Native1, Rst::PwrOk, Term::Pu20k),            // SPI1_8 (native1)
    Gpi(S2(B, 10), Route::Smi, Trig::Edge, Rst::PwrOk, Term::None),  // CODEC_INT_N
    Nf(S2(B, 17), Mode::Native3, Rst::Deep, Term::Native),           // SPI1_17 (native3)
    Unused(S2(C, 16), Rst::Deep, Term::None),                        // not connected
    Gpi(S2(D, 8), Route::Sci, Trig::Edge, Rst::Deep, Term::None),    // FPS_INT_N
    Gpo(S2(E, 6), Out::High, Rst::PltRst),                           // WLAN_RST_N
    Gpi(S2(E, 7), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k), // SENSOR_HUB_INT_N
    Unused(S2(F, 9), Rst::Deep, Term::Pd20k),                        // not connected
    Unused(S2(G, 7), Rst::PwrOk, Term::Pd20k),                       // not connected
    Nf(S2(J, 6), Mode::Native3, Rst::Deep, Term::None),              // DSW_6 (native3)
};

// 36-pad table.
constinit const GPIO_TABLE_ENTRY mGpioFamilyASecond134[36] = {
    Nf(S2(A, 2), Mode::Native1, Rst::Deep, Term::None),                // LPC_2 (native1)
    Gpi(S2(A, 20), Route::Apic, Trig::Level, Rst::Deep, Term::Pd20k),  // ACC_INT
    Nf(S2(A, 21), Mode::Native2, Rst::PwrOk, Term::Native),            // LPC_21 (native2)
    Unused(S2(A, 23), Rst::PwrOk, Term::None),                         // not connected
    Nf(S2(B, 2), Mode::Native2, Rst::PwrOk, Term::None),               // SPI1_2 (native2)
    Nf(S2(B, 3), Mode::Native2, Rst::Deep, Term::None),                // SPI1_3 (native2)
    Nf(S2(B, 8), Mode::Native3, Rst::PwrOk, Term::None),               // SPI1_8 (native3)
    Nf(S2(B, 12), Mode::Native1, Rst::PltRst, Term::Pu20k),            // SPI1_12 (native1)
    Gpi(S2(B, 20), Route::Sci, Trig::Edge, Rst::PwrOk, Term::None),    // KB_DET_N
    Nf(S2(B, 21), Mode::Native3, Rst::Deep, Term::None),               // SPI1_21 (native3)
    Nf(S2(C, 1), Mode::Native2, Rst::Deep, Term::Pu20k),               // SMB_1 (native2)
    Nf(S2(C, 2), Mode::Native1, Rst::PltRst, Term::Native),            // SMB_2 (native1)
    Nf(S2(C, 5), Mode::Native1, Rst::PwrOk, Term::None),               // SMB_5 (native1)
    Unused(S2(C, 11), Rst::PltRst, Term::None),                        // not connected
    Nf(S2(C, 16), Mode::Native1, Rst::Deep, Term::Native),             // SMB_16 (native1)
    Nf(S2(C, 18), Mode::Native1, Rst::PwrOk, Term::Pu20k),             // SMB_18 (native1)
    Nf(S2(C, 21), Mode::Native3, Rst::PltRst, Term::Native),           // SMB_21 (native3)
    Nf(S2(D, 8), Mode::Native1, Rst::Deep, Term::Pu20k),               // I2C_8 (native1)
    Gpo(S2(D, 13), Out::High, Rst::PltRst),                            // WWAN_PWR_EN
    Gpo(S2(D, 15), Out::Low, Rst::PltRst),                             // TCH_PNL_RST_N
    GpiInv(S2(D, 22), Route::Sci, Trig::Edge, Rst::Deep, Term::Pu20k), // AC_PRESENT
    Nf(S2(E, 2), Mode::Native1, Rst::PltRst, Term::Native),            // SATA_2 (native1)
    Gpo(S2(E, 11), Out::Low, Rst::Deep),                               // CAM_PWR_EN
    Gpo(S2(E, 13), Out::Low, Rst::Deep),                               // SSD_PWR_EN
    Gpi(S2(E, 17), Route::Smi, Trig::Edge, Rst::Deep, Term::Pd20k),    // NFC_INT_N
    Unused(S2(E, 18), Rst::PwrOk, Term::Pd20k),                        // not connected
    Gpo(S2(F, 8), Out::High, Rst::Deep),                               // BT_RADIO_DIS_N
    Gpo(S2(F, 11), Out::High, Rst::PwrOk),                             // EC_WAKE_N
    Gpi(S2(F, 16), Route::Apic, Trig::Level, Rst::PwrOk, Term::Pd20k), // DGPU_PWROK
    Gpi(S2(F, 21), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),  // SIM_DET_N
    Nf(S2(G, 5), Mode::Native3, Rst::PltRst, Term::Pu20k),             // SD_5 (native3)
    Nf(S2(G, 7), Mode::Native1, Rst::Deep, Term::None),                // SD_7 (native1)
    Unused(S2(J, 1), Rst::PwrOk, Term::None),                          // not connected
    Gpo(S2(J, 2), Out::High, Rst::Deep),                               // CRD_RST_N
    Gpo(S2(J, 8), Out::Low, Rst::PwrOk),                               // AUDIO_AMP_EN
    Gpo(S2(J, 11), Out::Low, Rst::Deep),                               // LCD_VDD_EN
};

// 35-pad table.
constinit const GPIO_TABLE_ENTRY mGpioFamilyASecond132[35] = {
    Unused(S2(A, 1), Rst::PltRst, Term::Pd20k),                         // not connected
    Gpi(S2(A, 6), Route::Apic, Trig::Level, Rst::Deep, Term::Pd20k),    // USB_OC_N
    Gpi(S2(A, 9), Route::Smi, Trig::Edge, Rst::PltRst, Term::Pu20k),    // TPM_IRQ_N
    Gpi(S2(A, 11), Route::None, Trig::Level, Rst::PltRst, Term::Pu20k), // BAT_ALERT_N
    Nf(S2(A, 12), Mode::Native3, Rst::PwrOk, Term::Pu20k),              // LPC_12 (native3)
    Unused(S2(A, 16), Rst::PltRst, Term::Pd20k),                        // not connected
    Nf(S2(A, 17), Mode::Native1, Rst::PltRst, Term::None),              // LPC_17 (native1)
    Nf(S2(A, 18), Mode::Native1, Rst::PltRst, Term::Pu20k),             // LPC_18 (native1)
    Gpo(S2(B, 1), Out::Low, Rst::PwrOk),                                // KB_BKLT_EN
    Gpi(S2(B, 3), Route::Smi, Trig::Edge, Rst::PltRst, Term::None),     // EC_SCI_N
    Gpo(S2(B, 4), Out::High, Rst::PltRst),                              // TPM_RST_N
    Nf(S2(B, 6), Mode::Native1, Rst::PltRst, Term::Native),             // SPI1_6 (native1)
    Nf(S2(B, 9), Mode::Native3, Rst::PltRst, Term::None),               // SPI1_9 (native3)
    Nf(S2(B, 16), Mode::Native1, Rst::Deep, Term::Native),              // SPI1_16 (native1)
    Unused(S2(B, 17), Rst::PwrOk, Term::Pd20k),                         // not connected
    Gpo(S2(B, 18), Out::High, Rst::PltRst),                             // FPS_RST_N
    Gpo(S2(B, 21), Out::High, Rst::PltRst),                             // USB_PWR_EN
    Nf(S2(B, 23), Mode::Native3, Rst::PltRst, Term::Pu20k),             // SPI1_23 (native3)
    Gpo(S2(C, 7), Out::Low, Rst::PltRst),                               // WWAN_RST_N
    Nf(S2(C, 9), Mode::Native1, Rst::Deep, Term::None),                 // SMB_9 (native1)
    Nf(S2(C, 17), Mode::Native1, Rst::PltRst, Term::None),              // SMB_17 (native1)
    Unused(S2(C, 22), Rst::Deep, Term::None),                           // not connected
    Nf(S2(C, 23), Mode::Native3, Rst::PltRst, Term::Pu20k),             // SMB_23 (native3)
    Unused(S2(D, 0), Rst::PwrOk, Term::Pd20k),                          // not connected
    Nf(S2(D, 9), Mode::Native3, Rst::PltRst, Term::None),               // I2C_9 (native3)
    Nf(S2(D, 18), Mode::Native3, Rst::PwrOk, Term::Native),             // I2C_18 (native3)
    Nf(S2(D, 22), Mode::Native3, Rst::PltRst, Term::Pu20k),             // I2C_22 (native3)
    Nf(S2(E, 5), Mode::Native3, Rst::PltRst, Term::Pu20k),              // SATA_5 (native3)
    Gpo(S2(E, 18), Out::High, Rst::Deep),                               // SENSOR_HUB_RST_N
    Nf(S2(F, 0), Mode::Native2, Rst::Deep, Term::None),                 // UART_0 (native2)
    Unused(S2(F, 5), Rst::PwrOk, Term::None),                           // not connected
    Nf(S2(F, 18), Mode::Native1, Rst::PltRst, Term::None),              // UART_18 (native1)
    Unused(S2(G, 0), Rst::Deep, Term::Pd20k),                           // not connected
    Gpi(S2(G, 4), Route::Apic, Trig::Level, Rst::PltRst, Term::Pd20k),  // EC_SMI_N
    Gpo(S2(J, 3), Out::Low, Rst::PltRst),                               // CODEC_PWR_EN
};

// 2-pad table.
constinit const GPIO_TABLE_ENTRY mGpioFamilyAExtra[2] = {
    Gpi(S2(F, 4), Route::Sci, Trig::Edge, Rst::PltRst, Term::Pu20k),  // TCH_PNL_INT_N
    GpiInv(S2(J, 4), Route::Smi, Trig::Edge, Rst::Deep, Term::Pd20k), // TPAD_INT_N
};

// 2-pad table.
constinit const GPIO_TABLE_ENTRY mGpioSmallA96[2] = {
    Nf(S2(A, 23), Mode::Native3, Rst::PltRst, Term::None), // LPC_23 (native3)
    Unused(S2(D, 12), Rst::PltRst, Term::Pd20k),           // not connected
};

// 2-pad table.
constinit const GPIO_TABLE_ENTRY mGpioSmallB96[2] = {
    Unused(S2(A, 9), Rst::PltRst, Term::None), // not connected
    Gpo(S2(G, 7), Out::Low, Rst::PltRst),      // PCIE_SLOT_PERST_N
};

// 4-pad table.
constinit const GPIO_TABLE_ENTRY mGpioSmallA129[4] = {
    Gpo(S2(B, 19), Out::High, Rst::PwrOk),                           // DGPU_PWR_EN
    Nf(S2(D, 6), Mode::Native2, Rst::PwrOk, Term::Pu20k),            // I2C_6 (native2)
    Gpi(S2(D, 10), Route::Sci, Trig::Edge, Rst::PltRst, Term::None), // WLAN_WAKE_N
    Nf(S2(E, 11), Mode::Native3, Rst::Deep, Term::Native),           // SATA_11 (native3)
};

// 3-pad table.
constinit const GPIO_TABLE_ENTRY mGpioSmallA134[3] = {
    Gpo(S2(B, 4), Out::Low, Rst::Deep),                 // DGPU_RST_N
    Gpo(S2(G, 7), Out::Low, Rst::PwrOk),                // M2_SSD_RST_N
    Nf(S2(J, 0), Mode::Native3, Rst::Deep, Term::None), // DSW_0 (native3)
};

// 1-pad table.
constinit const GPIO_TABLE_ENTRY mGpioSmallB134[1] = {
    GpiInv(S2(G, 4), Route::Smi, Trig::Edge, Rst::Deep, Term::None), // WWAN_WAKE_N
};

// 4-pad table.
constinit const GPIO_TABLE_ENTRY mGpioSmallA132[4] = {
    Nf(S2(A, 1), Mode::Native2, Rst::Deep, Term::None),      // LPC_1 (native2)
    Nf(S2(A, 19), Mode::Native3, Rst::PltRst, Term::Native), // LPC_19 (native3)
    Nf(S2(C, 21), Mode::Native1, Rst::Deep, Term::None),     // SMB_21 (native1)
    Nf(S2(D, 3), Mode::Native2, Rst::PwrOk, Term::Pu20k),    // I2C_3 (native2)
};

// 1-pad table.
constinit const GPIO_TABLE_ENTRY mGpioSmallB132[1] = {
    Gpo(S2(J, 3), Out::High, Rst::PltRst), // WLAN_PERST_N
};

// 1-pad table.
constinit const GPIO_TABLE_ENTRY mGpioSmallB132Alt[1] = {
    Nf(S2(D, 23), Mode::Native1, Rst::Deep, Term::Native), // I2C_23 (native1)
};

// 32 values.
constinit const UINT32 mValueFamilyA96[32] = {
    0x88, 0x8A, 0x8C, 0x8E, 0x90, 0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E, 0xA0, 0xA2, 0xA4, 0xA6,
    0xA8, 0xAA, 0xAC, 0xAE, 0xB0, 0xB2, 0xB4, 0xB6, 0xB8, 0xBA, 0xBC, 0xBE, 0xC0, 0xC2, 0xC4, 0xC6,
};

// 27 values.
constinit const UINT32 mValueFamilyA129[27] = {
    0x8A, 0x8C, 0x8E, 0x90, 0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E, 0xA0, 0xA2, 0xA4,
    0xA6, 0xA8, 0xAA, 0xAC, 0xAE, 0xB0, 0xB2, 0xB4, 0xB6, 0xB8, 0xBA, 0xBC, 0xBE,
};

// 26 values.
constinit const UINT32 mValueFamilyA134[26] = {
    0x80, 0x82, 0x84, 0x86, 0x88, 0x8A, 0x8C, 0x8E, 0x90, 0x92, 0x94, 0x96, 0x98,
    0x9A, 0x9C, 0x9E, 0xA0, 0xA2, 0xA4, 0xA6, 0xA8, 0xAA, 0xAC, 0xAE, 0xB0, 0xB2,
};

// 32 values.
constinit const UINT32 mValueFamilyA[32] = {
    0x8E, 0x90, 0x92, 0x94, 0x96, 0x98, 0x9A, 0x9C, 0x9E, 0xA0, 0xA2, 0xA4, 0xA6, 0xA8, 0xAA, 0xAC,
    0xAE, 0xB0, 0xB2, 0xB4, 0xB6, 0xB8, 0xBA, 0xBC, 0xBE, 0xC0, 0xC2, 0xC4, 0xC6, 0xC8, 0xCA, 0xCC,
};

// 2 values.
constinit const UINT32 mValueSmallA96[2] = {
    0x86,
    0x88,
};

// 2 values.
constinit const UINT32 mValueSmallB96[2] = {
    0x80,
    0x82,
};

// 2 values.
constinit const UINT32 mValueSmallB96Alt[2] = {
    0x84,
    0x86,
};

// 1 values.
constinit const UINT32 mValueSmallA129[1] = {
    0x82,
};

// 2 values.
constinit const UINT32 mValueSmallB129[2] = {
    0x8A,
    0x8C,
};

// 1 values.
constinit const UINT32 mValueSmallB129Alt[1] = {
    0x8E,
};

// 1 values.
constinit const UINT32 mValueSmallA134[1] = {
    0x86,
};
