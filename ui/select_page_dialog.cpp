#include "ui/select_page_dialog.h"

#include <wx/imagbmp.h>
#include <wx/mstream.h>
#include <wx/treectrl.h>

#include <utility>
#include <vector>

#include "controls/wx_text.h"
#include "platform/application_profile.h"
#include "platform/resources.h"
#include "platform/system_metrics.h"
#include "resources/dialog_list.h"
#include "site/xml_document.h"
#include "ui/page_links.h"

namespace {

constexpr int kSiteIcon = 0;
constexpr int kPageIcon = 1;
constexpr int kFolderIcon = 2;
// The icon resources, in image-list order.
constexpr int kIconResources[] = {IDI_PICKER_SITE, IDI_PICKER_PAGE, IDI_PICKER_FOLDER};

constexpr const char16_t* kSection = u"Settings";
constexpr const char16_t* kLastExpanded = u"LastExpanded";

// The element an item shows; "Web Site" carries none.
struct ElementData : wxTreeItemData {
    explicit ElementData(CXmlElement* shown) : element(shown) {}
    CXmlElement* element;
};

bool IsFolder(const CXmlElement& element) { return element.tagName.CompareNoCase(u"folder") == 0; }

// The image of the icon resource at side x side pixels: the icon's own image of that size, or
// its largest scaled to it.
wxImage LoadIcon(int resource, int side) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO)) wxImage::AddHandler(new wxICOHandler);
    std::span<const unsigned char> data = FindResourceData(RT_ICON, MakeIntResource(resource));
    wxMemoryInputStream stream(data.data(), data.size());
    const int count = wxImage::GetImageCount(stream, wxBITMAP_TYPE_ICO);
    wxImage largest;
    for (int index = 0; index < count; ++index) {
        stream.SeekI(0);
        wxImage image(stream, wxBITMAP_TYPE_ICO, index);
        if (!image.IsOk()) continue;
        if (image.GetWidth() == side) return image;
        if (!largest.IsOk() || image.GetWidth() > largest.GetWidth()) largest = image;
    }
    if (largest.IsOk()) return largest.Scale(side, side, wxIMAGE_QUALITY_HIGH);
    wxImage blank(side, side);
    blank.InitAlpha();
    std::fill_n(blank.GetAlpha(), side * side, 0);
    return blank;
}

}  // namespace

int PickerIconSize(int logicalPixelsPerInch) {
    if (logicalPixelsPerInch == 96) return 16;
    return logicalPixelsPerInch < 192 ? 24 : 32;
}

CSelectPageDlg::CSelectPageDlg(wxWindow* parent) : CDialogResize(IDD_SELECT_PAGE, parent) {}

const ResizeMapEntry* CSelectPageDlg::GetResizeMap() const {
    static const ResizeMapEntry map[] = {
        {IDC_SELECT_PAGE_TREE, RESIZE_GROW_X | RESIZE_GROW_Y},
        {IDOK, RESIZE_MOVE_X | RESIZE_MOVE_Y},
        {IDCANCEL, RESIZE_MOVE_X | RESIZE_MOVE_Y},
        RESIZE_MAP_END,
    };
    return map;
}

wxTreeCtrl* CSelectPageDlg::GetPageTree() const {
    return dynamic_cast<wxTreeCtrl*>(GetDlgItem(IDC_SELECT_PAGE_TREE));
}

CXmlElement* CSelectPageDlg::ElementOf(const wxTreeItemId& item) const {
    if (!item.IsOk()) return nullptr;
    auto* data = static_cast<ElementData*>(GetPageTree()->GetItemData(item));
    return data ? data->element : nullptr;
}

void CSelectPageDlg::LoadIcons() {
    const int side = PickerIconSize(GetScreenPixelsPerInch());
    iconList_.Create(side, side, true, 1);
    for (int resource : kIconResources) iconList_.Add(wxBitmap(LoadIcon(resource, side)));
    GetPageTree()->SetImageList(&iconList_);
}

bool CSelectPageDlg::OnInitDialog() {
    CDialogResize::OnInitDialog();
    InitResizing(true, true, WS_CLIPCHILDREN | WS_THICKFRAME);
    LoadIcons();
    wxTreeCtrl* tree = GetPageTree();
    wxTreeItemId site = tree->AddRoot("Web Site", kSiteIcon, kSiteIcon);
    // The toolkit's tree selects its root; the outline opens with nothing selected.
    tree->UnselectAll();
    if (siteStructure) AddOutlineItems(&siteStructure->rootElement, site);
    tree->Expand(site);

    if (preselectName.IsEmpty() || preselectName == kChoosePagePrompt) {
        CString remembered = GetProfileString(kSection, kLastExpanded);
        if (wxTreeItemId item = FindItemByText(remembered); item.IsOk()) {
            tree->EnsureVisible(item);
            tree->Expand(item);
        }
    } else if (wxTreeItemId item = FindItemByText(preselectName); item.IsOk()) {
        tree->SelectItem(item);
    }
    UpdateOkButton();
    // Bound only now: opening the outline is not the user's expanding or choosing.
    tree->Bind(wxEVT_TREE_ITEM_EXPANDED, &CSelectPageDlg::OnItemExpanded, this);
    tree->Bind(wxEVT_TREE_SEL_CHANGED, &CSelectPageDlg::OnSelectionChanged, this);
    tree->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& event) {
        OnOK();
        // The tree still opens or closes the item.
        event.Skip();
    });
    tree->SetFocus();
    return true;
}

void CSelectPageDlg::AddOutlineItems(CXmlElement* element, wxTreeItemId parent) {
    wxTreeCtrl* tree = GetPageTree();
    // The elements being walked, each with the item it is shown as; no recursion, so an
    // outline of any depth is safe.
    std::vector<std::pair<CXmlElement*, wxTreeItemId>> path{{element, parent}};
    CXmlElement* child = siteStructure->GetFirstChild(element);
    while (!path.empty()) {
        if (!child) {
            path.pop_back();
            if (!path.empty()) child = siteStructure->GetNextChild(path.back().first);
            continue;
        }
        const bool folder = IsFolder(*child);
        if (folder || child->tagName.CompareNoCase(u"page") == 0) {
            const int icon = folder ? kFolderIcon : kPageIcon;
            wxTreeItemId item = tree->AppendItem(path.back().second,
                                                 ToWx(child->GetAttribute(u"name")), icon, icon,
                                                 new ElementData(child));
            path.emplace_back(child, item);
            child = siteStructure->GetFirstChild(child);
        } else {
            // Skipped with everything inside it.
            child = siteStructure->GetNextChild(path.back().first);
        }
    }
}

wxTreeItemId CSelectPageDlg::FindItemByText(const CString& text) const {
    if (text.IsEmpty()) return {};
    wxTreeCtrl* tree = GetPageTree();
    wxTreeItemId item = tree->GetRootItem();
    while (item.IsOk()) {
        if (FromWx(tree->GetItemText(item)).CompareNoCase(text) == 0) return item;
        wxTreeItemIdValue cookie;
        if (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk()) {
            item = child;
            continue;
        }
        // After the last child: the next sibling of the nearest ancestor that has one.
        while (item.IsOk() && !tree->GetNextSibling(item).IsOk()) item = tree->GetItemParent(item);
        if (item.IsOk()) item = tree->GetNextSibling(item);
    }
    return {};
}

void CSelectPageDlg::OnItemExpanded(wxTreeEvent& event) {
    wxTreeCtrl* tree = GetPageTree();
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk() || item == tree->GetRootItem()) return;
    // Expanding the selected item is not remembered: the host's tree reports it with the
    // selected state beside the expanded one.
    if (!tree->IsExpanded(item) || tree->IsSelected(item)) return;
    WriteProfileString(kSection, kLastExpanded, FromWx(tree->GetItemText(item)));
}

void CSelectPageDlg::OnSelectionChanged(wxTreeEvent&) { UpdateOkButton(); }

void CSelectPageDlg::UpdateOkButton() {
    // OK takes pages only: with nothing, "Web Site" or a folder selected it would do nothing.
    CXmlElement* element = ElementOf(GetSelectedItem());
    GetDlgItem(IDOK)->Enable(element && !IsFolder(*element));
}

wxTreeItemId CSelectPageDlg::GetSelectedItem() const {
    wxTreeCtrl* tree = GetPageTree();
    // The toolkit's tree keeps a current item even when it is not selected.
    const wxTreeItemId item = tree->GetSelection();
    return item.IsOk() && tree->IsSelected(item) ? item : wxTreeItemId();
}

void CSelectPageDlg::OnOK() {
    CXmlElement* element = ElementOf(GetSelectedItem());
    if (!element) return;
    selectedElement = element;
    if (!IsFolder(*element)) EndDialog(IDOK);
}
