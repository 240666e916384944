#pragma once

namespace wideview {

// Applies the whole change list once, at attach. Nothing is ever undone.
void ApplyPatchList();

}  // namespace wideview
