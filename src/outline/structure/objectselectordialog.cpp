/*
 * Builds a dialog that shows a document as a tree and remembers the last chosen item that stands
 * for something. Create makes the window and CreateControls fills it; CreateImageList then draws
 * the icons and records an image index per track, which PopulateTree looks up while it walks
 * sheets, levels, columns and cards. Tree items carry a qmObjectSelectorData, and
 * OnSelectionChanged stores the chosen one in m_selection, from which the getters answer. The
 * picture loader for the tinted icons is shared by the whole program and can be replaced.
 */
#include "outline/structure/objectselectordialog.h"
#include "foundation/files/fileops.h"

#include "foundation/text/appresources.h"
#include "outline/model/document.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"
#include "outline/structure/structurehelp.h"
#include "platform/multilinetext.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmObjectSelectorDialog, wxDialog);

wxBEGIN_EVENT_TABLE(qmObjectSelectorDialog, wxDialog)
    EVT_TREE_SEL_CHANGED(qmObjectSelectorDialog::ID_TREE, qmObjectSelectorDialog::OnSelectionChanged)
    EVT_BUTTON(wxID_OK, qmObjectSelectorDialog::OnOK)
    EVT_BUTTON(wxID_HELP, qmObjectSelectorDialog::OnHelp)
wxEND_EVENT_TABLE()

namespace
{
// The application's resource archive, when it has one.
bool ObjectSelectorLoadResourceImage(wxImage& image, const wxString& name)
{
    wxAppResources* resources = wxAppResources::Get();
    wxBitmap bitmap;
    // The tests run in this order so that a missing archive or picture ends in false before the
    // bitmap is converted.
    if (!resources || !resources->LoadBitmap(bitmap, name, wxBITMAP_TYPE_PNG) || !bitmap.IsOk())
        return false;
    image = bitmap.ConvertToImage();
    return image.IsOk();
}

// One pointer for all dialogs. It may be null, so CreateImageList tests it before the call.
qmObjectSelectorImageLoader ObjectSelectorImageLoader = &ObjectSelectorLoadResourceImage;

const int ObjectSelectorIconSize = 16;
// These numbers are positions in the image list, so they must match the order in which
// CreateImageList adds the pictures: 0 is the triangle, 1 the card, 2 the stack, and from 3 on
// come the tinted cards.
const int ObjectSelectorCardIcon = 1;
const int ObjectSelectorFolderIcon = 2;
const int ObjectSelectorFirstTintedIcon = 3;

// One of the three fixed icons, drawn on white, which becomes the mask.
wxBitmap ObjectSelectorDrawIcon(int which)
{
    wxBitmap bitmap(ObjectSelectorIconSize, ObjectSelectorIconSize, 24);
    {
        // The inner block ends the life of the DC before the mask is made: a bitmap still selected
        // into a DC must not be used elsewhere.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        if (which == 0)
        {
            const wxPoint triangle[] = {wxPoint(5, 3), wxPoint(11, 8), wxPoint(5, 13)};
            dc.SetPen(wxPen(wxColour(0x80, 0, 0)));
            dc.SetBrush(wxBrush(wxColour(0x80, 0, 0)));
            dc.DrawPolygon(3, triangle);
        }
        else
        {
            // A plain card, or (icon 2) a stack of two cards with red and yellow bands.
            const int offsets = which == 1 ? 1 : 2;
            // Counts down so that the front card is painted last. For the stack, i = 1 draws the
            // red-banded card at (4, 2) and i = 0 the yellow-banded one at (1, 5), each 9 by 8,
            // overlapping the first. The single card is 12 by 11 at (1, 2).
            for (int i = offsets - 1; i >= 0; --i)
            {
                const int x = 1 + 3 * i;
                const int y = 2 + 3 * (offsets - 1 - i);
                const wxColour band = which == 1 ? wxColour(0xa6, 0xca, 0xf0) : (i ? *wxRED : *wxYELLOW);
                dc.SetPen(*wxBLACK_PEN);
                // Slightly off white on purpose of the mask: pure white would make the card's face
                // transparent.
                dc.SetBrush(wxBrush(wxColour(0xff, 0xfb, 0xf0)));
                dc.DrawRectangle(x, y, 12 - 3 * (offsets - 1), 11 - 3 * (offsets - 1));
                dc.SetBrush(wxBrush(band));
                dc.DrawRectangle(x, y, 12 - 3 * (offsets - 1), 4);
            }
        }
    }
    // The bitmap takes ownership of the mask.
    bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
    return bitmap;
}

bool ObjectSelectorIsSmallDisplay()
{
    // A default wxDisplay is the primary one, whichever screen the dialog opens on. A height of
    // exactly 600 still counts as small.
    return wxDisplay().GetGeometry().GetHeight() <= 600;
}
} // namespace

// Affects dialogs created afterwards, since the loader is called while the image list is built.
// Passing the returned pointer back in restores the earlier state.
qmObjectSelectorImageLoader qmSetObjectSelectorImageLoader(qmObjectSelectorImageLoader loader)
{
    qmObjectSelectorImageLoader previous = ObjectSelectorImageLoader;
    ObjectSelectorImageLoader = loader;
    return previous;
}

// For two-step creation. The document stays null, so a following Create gives a tree with nothing
// but an unlabelled root.
qmObjectSelectorDialog::qmObjectSelectorDialog()
{
    Init();
}

qmObjectSelectorDialog::qmObjectSelectorDialog(qmPlotweaveDocument* document, wxWindow* parent, wxWindowID id,
                                               const wxString& caption, const wxPoint& pos, const wxSize& size,
                                               long style)
{
    // Init comes first because it clears m_document, and the document is set before Create because
    // Create already fills the tree from it.
    Init();
    m_document = document;
    Create(parent, id, caption, pos, size, style);
}

void qmObjectSelectorDialog::Init()
{
    m_tree = nullptr;
    m_descriptionBox = nullptr;
    m_document = nullptr;
    m_tintedIcons = false;
    m_selection = nullptr;
    m_trackImages.clear();
}

bool qmObjectSelectorDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                    const wxSize& size, long style)
{
    // Extra styles are set before the window exists, since the context help button is decided at
    // creation.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    CreateControls();
    // Fitting comes after the controls, whose sizes it depends on.
    qmFitStructureDialog(this);
    return true;
}

void qmObjectSelectorDialog::CreateControls()
{
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    wxBoxSizer* body = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxALL, 5);
    qmAddStructureHeading(this, body, _("Object Selection"), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    body->Add(new wxStaticText(this, wxID_STATIC, _("Please select a sheet or card.")), 0, wxALIGN_LEFT | wxALL, 5);
    m_tree = new wxTreeCtrl(this, ID_TREE, wxDefaultPosition, wxSize(400, 260),
                            wxTR_HAS_BUTTONS | wxTR_SINGLE | wxBORDER_SUNKEN);
    body->Add(m_tree, 1, wxEXPAND | wxALL, 5);
    m_descriptionBox = new qmMultiLineTextCtrl(this, ID_DESCRIPTION, wxEmptyString, wxDefaultPosition, wxSize(-1, 80),
                                      wxTE_MULTILINE);
    body->Add(m_descriptionBox, 0, wxEXPAND | wxALL, 5);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    buttons->AddStretchSpacer();
    qmAddStructureButtons(this, buttons,
                          {{wxID_OK, _("OK"), wxString()},
                           {wxID_CANCEL, _("Cancel"), wxString()},
                           {wxID_HELP, _("&Help"), wxString()}},
                          wxALL, 5);

    // Lowers the tree's minimum height from 260 to 200 so that the buttons below it still fit on
    // the screen.
    if (ObjectSelectorIsSmallDisplay())
        m_tree->SetMinSize(wxSize(400, 200));
    // The order matters: the image list is handed to the tree, which must exist, and PopulateTree
    // needs the track indexes that CreateImageList records.
    CreateImageList();
    PopulateTree();
}

bool qmObjectSelectorDialog::MakeTintedCardImage(const wxImage& templateImage, wxImage& result,
                                                 const wxColour& colour)
{
    // A real copy is needed: assigning a wxImage shares its pixels, and the writes below would
    // then recolour the template for the tracks that follow.
    result = templateImage.Copy();
    // Without an alpha channel the mask colour alone decides what is transparent.
    if (result.HasAlpha())
        result.ClearAlpha();
    const int pixels = result.GetWidth() * result.GetHeight();
    unsigned char* data = result.GetData();
    // Pixels are three bytes each, red, green, blue. Only an exact (255, 0, 0) is replaced; (254,
    // 0, 0) keeps its value, so shaded edges in the template are not tinted.
    for (int i = 0; i < pixels; ++i, data += 3)
        if (data[0] == 255 && data[1] == 0 && data[2] == 0)
        {
            data[0] = colour.Red();
            data[1] = colour.Green();
            data[2] = colour.Blue();
        }
    result.SetMaskColour(255, 255, 255);
    return true;
}

void qmObjectSelectorDialog::CreateImageList()
{
    wxImageList* images = new wxImageList(ObjectSelectorIconSize, ObjectSelectorIconSize, true);
    // Adds the fixed icons at 0, 1 and 2, whether or not a template can be loaded.
    for (int which = 0; which < ObjectSelectorFirstTintedIcon; ++which)
        images->Add(ObjectSelectorDrawIcon(which));
    m_trackImages.clear();
    wxImage templateImage;
    // The flag tells whether a template was loaded, not whether any track received an icon; it can
    // be true without a document.
    m_tintedIcons = ObjectSelectorImageLoader && ObjectSelectorImageLoader(templateImage, "Resources/card_template.png") &&
                    templateImage.IsOk();
    if (m_tintedIcons && m_document)
    {
        // The image list takes pictures of one size. Rescale at its default quality picks existing
        // pixels instead of blending them, so pure red survives for the tinting.
        if (templateImage.GetWidth() != ObjectSelectorIconSize || templateImage.GetHeight() != ObjectSelectorIconSize)
            templateImage.Rescale(ObjectSelectorIconSize, ObjectSelectorIconSize);
        // Mirrors the position the next Add will take, so every Add in the loop needs its
        // increment. With two tracks on the first level and one on the second, they get 3, 4 and
        // 5.
        int next = ObjectSelectorFirstTintedIcon;
        const qmPlotweaveSheets& sheets = m_document->GetSheets();
        for (int s = 0; s < sheets.GetCount(); ++s)
            for (int l = 0; l < sheets.GetSheet(s)->GetLevelCount(); ++l)
            {
                const qmPlotweaveLevel* level = sheets.GetSheet(s)->GetLevel(l);
                for (int t = 0; t < level->GetTrackCount(); ++t)
                {
                    wxImage tinted;
                    MakeTintedCardImage(templateImage, tinted, level->GetTrack(t)->GetColour());
                    images->Add(wxBitmap(tinted));
                    // Keyed by the track's address, which GetCardImageIndex gets again from the
                    // card and its level.
                    m_trackImages[level->GetTrack(t)] = next++;
                }
            }
    }
    // Assigning, unlike setting, gives the tree ownership, so the list is not deleted here.
    m_tree->AssignImageList(images);
}

int qmObjectSelectorDialog::GetCardImageIndex(qmPlotweaveCard* card, qmPlotweaveLevel* level) const
{
    if (!m_tintedIcons || !card || !level)
        return ObjectSelectorCardIcon;
    // A card whose track has no entry in the map falls back to the plain card icon.
    const auto found = m_trackImages.find(card->GetTrack(level));
    return found == m_trackImages.end() ? ObjectSelectorCardIcon : found->second;
}

void qmObjectSelectorDialog::PopulateTree()
{
    if (!m_tree)
        return;
    // Holds back repainting until Thaw while many items are added; the two calls must stay paired.
    m_tree->Freeze();
    m_tree->DeleteAllItems();
    wxString rootLabel;
    if (m_document)
    {
        // The name taken from the file is the fallback; a non-empty project name replaces it.
        rootLabel = qmShownFileName(m_document->GetFilename(), wxS("pvk"));
        if (!m_document->GetProjectName().empty())
            rootLabel = m_document->GetProjectName();
    }
    // The root gets no item data, which is how OnSelectionChanged recognises it as nothing to
    // pick.
    const wxTreeItemId root = m_tree->AddRoot(rootLabel, ObjectSelectorFolderIcon);
    if (m_document)
    {
        const qmPlotweaveSheets& sheets = m_document->GetSheets();
        for (int s = 0; s < sheets.GetCount(); ++s)
        {
            qmPlotweaveSheet* sheet = sheets.GetSheet(s);
            // The type of the first argument selects the constructor for sheets and levels, so
            // m_card stays null. The -1 means no separate picture for the selected state.
            const wxTreeItemId sheetItem = m_tree->AppendItem(root, sheet->GetName(), ObjectSelectorFolderIcon, -1,
                                                              new qmObjectSelectorData(sheet, nullptr));
            for (int l = 0; l < sheet->GetLevelCount(); ++l)
            {
                qmPlotweaveLevel* level = sheet->GetLevel(l);
                const wxTreeItemId levelItem =
                    m_tree->AppendItem(sheetItem, wxString::Format(_("Level %d"), l + 1), ObjectSelectorFolderIcon,
                                       -1, new qmObjectSelectorData(sheet, level));
                const int columns = level->GetColumns().GetCount();
                for (int column = 0; column < columns; ++column)
                {
                    // Fresh lists for each column, so cards of the previous column cannot carry
                    // over. Columns get no item of their own; their cards follow one another
                    // directly under the level.
                    qmPlotweaveCardList cards;
                    qmPlotweaveCardList ordered;
                    m_document->GetColumnCards(level, column, cards);
                    m_document->OrderColumnCards(cards, ordered);
                    for (qmPlotweaveCardList::compatibility_iterator c = ordered.GetFirst(); c; c = c->GetNext())
                    {
                        qmPlotweaveCard* card = c->GetData();
                        // The label is a shortened summary; the full text appears in the
                        // description box once the card is selected.
                        m_tree->AppendItem(levelItem, MakeTextExcerpt(card->GetSummary(), 80),
                                           GetCardImageIndex(card, level), -1, new qmObjectSelectorData(card, sheet));
                    }
                }
            }
        }
    }
    m_tree->ExpandAll();
    m_tree->Thaw();
}

// Null both when nothing is selected and when a sheet or level is, so HasSelection is needed to
// tell these apart.
qmPlotweaveCard* qmObjectSelectorDialog::GetSelectedCard() const
{
    return m_selection ? m_selection->m_card : nullptr;
}

// For a level or a card this is the name of the sheet holding it.
wxString qmObjectSelectorDialog::GetSelectedSheetName() const
{
    return m_selection && m_selection->m_sheet ? m_selection->m_sheet->GetName() : wxString();
}

bool qmObjectSelectorDialog::ShowToolTips()
{
    return qmStructureUseToolTips();
}

void qmObjectSelectorDialog::OnSelectionChanged(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk() || !m_tree)
        return;
    // Cleared before the data is looked at, so the root, sheets and levels leave the box empty
    // instead of showing the previous card's summary.
    m_descriptionBox->SetValue(wxEmptyString);
    // The cast relies on PopulateTree attaching no other type of item data.
    auto* data = static_cast<qmObjectSelectorData*>(m_tree->GetItemData(item));
    if (!data)
        return;
    // The tree owns this object; the pointer is good as long as the item exists.
    m_selection = data;
    if (data->m_card)
        m_descriptionBox->SetValue(data->m_card->GetSummary());
}

void qmObjectSelectorDialog::OnOK(wxCommandEvent& event)
{
    // Skipping lets wxDialog's own handler close the dialog with wxID_OK. That happens without a
    // selection too, so the caller has to check.
    event.Skip();
}

void qmObjectSelectorDialog::OnHelp(wxCommandEvent& event)
{
    event.Skip();
}
