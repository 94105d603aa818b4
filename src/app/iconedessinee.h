#pragma once

class QIcon;

// The program's icon from the pictures drawn at build time. The drawn sizes are served as
// they are; any other size is scaled from the nearest larger one, or up from the largest.
[[nodiscard]] QIcon iconeDessinee();
