#pragma once
// The product picture: a report sheet with a clock, drawn in code at any size.

#include <QImage>

namespace daylo {

QImage productPicture(int size);

}  // namespace daylo
