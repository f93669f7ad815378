// The program's logo, drawn at any size (the preview dial and the schedule
// editor's dial show it in their centre).
#pragma once

#include <QPixmap>

namespace velor {

QPixmap LogoPicture(int size);

}  // namespace velor
