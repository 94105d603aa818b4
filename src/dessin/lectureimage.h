#pragma once

#include <QSize>

class QString;

// The size a picture file gives in its header when a picture of that size is more than Qt
// agrees to allocate (QImageReader::allocationLimit()), so that it is refused for its size and
// not for its contents; an invalid size for any other file. Nothing is decoded.
[[nodiscard]] QSize tailleHorsLimite(const QString &chemin);
