// The widths of a report list's columns when all of them must be seen at once: each column
// wants the width of its widest text (header included); when the wanted widths do not fit,
// the widest columns give way first, down to one width they share, and the narrower keep
// theirs. Plain arithmetic, so it is tested without a display; FitColumnsToList applies it.
#pragma once

#include <vector>

class wxListCtrl;

// The widths to give columns that want `wanted` within `available` pixels: wanted itself
// when it fits; else every column wider than a shared limit cut to that limit (the limit
// chosen so the total is `available`, the leftover pixels to the leftmost cut columns), never
// below minimum.
std::vector<int> FitColumnWidths(const std::vector<int>& wanted, int available, int minimum = 10);

// Sizes the list's columns to their content and header, fitted into its visible width, so
// every column shows without scrolling sideways.
void FitColumnsToList(wxListCtrl* list);

// Makes the list no taller than its rows need to show only whole rows (the last one not cut
// in half); its rows must have been added. Returns the pixels it took away.
int TrimToWholeRows(wxListCtrl* list);
