#pragma once

#include <QStringView>

namespace studio {

// Length of a text in bytes of the Chinese code page 936 (GBK): ASCII counts 1,
// a Chinese character 2. Operator names and passwords are limited in these bytes.
int gbkByteLength(QStringView text);

}  // namespace studio
