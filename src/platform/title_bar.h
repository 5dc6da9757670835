#pragma once
// The room a caption needs in the title bar the window system draws over a window: a window
// narrower than that shows its caption cut in the middle.

#include <QString>

namespace titlebar {

// The width a window needs for `caption` to show whole in its title bar.
int captionWidth(const QString& caption);

}  // namespace titlebar
