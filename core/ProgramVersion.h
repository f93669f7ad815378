// The program's version, shown in the window title and on printed sheets.
#pragma once

namespace velor {

inline constexpr char kProgramTitle[] = "Velor v. 01.04.1";

}  // namespace velor
