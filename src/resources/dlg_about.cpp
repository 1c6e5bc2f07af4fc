/*
 * Lays out the About box as a table of six centred text lines above one OK button. The header's
 * extern declaration must come first: a const object at namespace scope is otherwise local to its
 * source file, and code elsewhere could not link to DlgAbout.
 */
#include "resources/dialogs.h"

namespace {
using K = platform::ControlKind;
// Text lines start at 6 and are 160 wide, so they are centred within equal margins of the 172-unit
// width.
constexpr std::uint32_t Centered = platform::Centered;
}  // namespace

// The texts stand until the program's version block replaces them.
const platform::DialogTemplate DlgAbout{"DlgAbout",
                                        "About",
                                        172,
                                        119,
                                        false,
                                        {
                                            {101, K::Label, "Description", 6, 8, 160, 8, Centered},
                                            {102, K::Label, "Version", 6, 20, 160, 8, Centered},
                                            {103, K::Label, "CopyRight", 6, 32, 160, 8, Centered},
                                            {104, K::Label, "Company", 6, 50, 160, 8, Centered},
                                            {105, K::Label, "Address", 6, 62, 160, 8, Centered},
                                            {106, K::Label, "Support", 6, 74, 160, 8, Centered},
                                            {1, K::DefaultButton, "OK", 61, 96, 50, 14},
                                        }};
