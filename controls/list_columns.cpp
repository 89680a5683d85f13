#include "controls/list_columns.h"

#include <wx/listctrl.h>
#include <wx/settings.h>

#include <algorithm>
#include <numeric>

namespace {

// Enough for a short header ("URL") over a column that holds no text.
constexpr int kShortestColumn = 36;
// What the native header keeps free on either side of a title. wxLIST_AUTOSIZE_USEHEADER
// asks 20 pixels more a column, which left eight columns too wide for the list.
constexpr int kHeaderPadding = 6;

}  // namespace

std::vector<int> FitColumnWidths(const std::vector<int>& wanted, int available, int minimum) {
    std::vector<int> widths(wanted.size());
    std::transform(wanted.begin(), wanted.end(), widths.begin(),
                   [&](int w) { return std::max(w, minimum); });
    if (std::accumulate(widths.begin(), widths.end(), 0) <= available || widths.empty())
        return widths;
    // The largest limit at which the cut columns and the uncut ones fill `available`.
    std::vector<int> sorted = widths;
    std::sort(sorted.begin(), sorted.end());
    int below = 0;  // the total of the columns narrower than the limit
    int limit = minimum;
    const int count = static_cast<int>(sorted.size());
    for (int i = 0; i < count; ++i) {
        const int cut = count - i;  // columns at the limit, from sorted[i] on
        const int candidate = (available - below) / cut;
        if (candidate <= sorted[i]) {
            limit = std::max(candidate, minimum);
            break;
        }
        below += sorted[i];
    }
    int spare = available - below;
    for (int& w : widths)
        if (w >= limit) spare -= limit;
    for (int& w : widths) {
        if (w < limit) continue;
        w = limit + (spare > 0 ? 1 : 0);
        if (spare > 0) --spare;
    }
    return widths;
}

void FitColumnsToList(wxListCtrl* list) {
    list->Freeze();
    std::vector<int> content, whole;
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        list->SetColumnWidth(column, wxLIST_AUTOSIZE);
        content.push_back(list->GetColumnWidth(column));
        wxListItem header;
        header.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(column, header);
        const int title = list->GetTextExtent(header.GetText()).x + 2 * kHeaderPadding;
        whole.push_back(std::max(content.back(), title));
    }
    // Room for the vertical scroll bar whether it shows or not, so that rows added later do
    // not push the last column out of sight.
    const int available =
        list->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list);
    // Where headers and texts together do not fit, the texts come first: a date cut to
    // "2024-0..." says less than a header cut to "Start Da...".
    const bool fits = std::accumulate(whole.begin(), whole.end(), 0) <= available;
    const std::vector<int> widths =
        fits ? whole : FitColumnWidths(content, available, kShortestColumn);
    for (int column = 0; column < static_cast<int>(widths.size()); ++column)
        list->SetColumnWidth(column, widths[column]);
    list->Thaw();
}

int TrimToWholeRows(wxListCtrl* list) {
    wxRect row;
    if (list->GetItemCount() == 0 || !list->GetItemRect(0, row) || row.height <= 0) return 0;
    const int area = list->GetClientSize().y - row.y;
    const int cut = area % row.height;
    if (cut == 0 || area < row.height) return 0;
    list->SetSize(list->GetSize() - wxSize(0, cut));
    return cut;
}
