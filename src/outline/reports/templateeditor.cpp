/*
 * Lets the user edit a report template in place on three tabbed pages: identification, element
 * styles and formatting styles. Create stores the template and takes a backup before building the
 * controls, and ShowModal puts the backup back unless the dialog ends with OK. Element options
 * pass through one working copy, m_elementData, which the property editor shows and
 * WriteBackWorkingCopy returns to m_currentElement when another element is chosen or the dialog is
 * accepted. Check marks and formatting styles go straight into the template, so the style handlers
 * follow a change with RefreshStyleList.
 */
#include "outline/reports/templateeditor.h"

#include "foundation/files/safesave.h"
#include "controls/uitheme.h"
#include "foundation/kindcast.h"
#include "outline/model/document.h"
#include "outline/model/services.h"
#include "outline/reports/elementstyles.h"
#include "outline/reports/report.h"
#include "outline/reports/reportservices.h"
#include "outline/structure/structurehelp.h"
#include "values/propertyeditorctrl.h"
#include "platform/multilinetext.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextformatdlg.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextstyledlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <vector>

// These let wx create both classes from their class information, which needs a constructor without
// arguments in each.
wxIMPLEMENT_DYNAMIC_CLASS(qmElementStyleData, wxPropertyEditorData);
wxIMPLEMENT_DYNAMIC_CLASS(qmPlotweaveReportTemplateEditorDialog, wxScrollingPropertySheetDialog);

// Keys into the tree's named image list; BuildElementTree registers the bitmaps under them and
// looks the indexes up again.
const wxChar* const qmPlotweaveReportTemplateEditorDialog::GROUP_IMAGE = wxS("element_group");
const wxChar* const qmPlotweaveReportTemplateEditorDialog::FIXED_IMAGE = wxS("element_fixed");

// The menu range covers the new-style commands only while the character id lies between the
// paragraph and list ids. The list box entry accepts any id, so OnStyleSelected has to check which
// control sent the event.
wxBEGIN_EVENT_TABLE(qmPlotweaveReportTemplateEditorDialog, wxScrollingPropertySheetDialog)
    EVT_BUTTON(ID_TEMPLATE_SAVE_PREVIEW, qmPlotweaveReportTemplateEditorDialog::OnSavePreviewClick)
    EVT_TREE_SEL_CHANGED(ID_TEMPLATE_ELEMENT_TREE, qmPlotweaveReportTemplateEditorDialog::OnElementSelected)
    EVT_CHECKTREE_ITEM_TOGGLED(wxID_ANY, qmPlotweaveReportTemplateEditorDialog::OnElementChecked)
    EVT_PROPERTY_EDITOR_SELECTED(wxID_ANY, qmPlotweaveReportTemplateEditorDialog::OnPropertySelected)
    EVT_BUTTON(ID_TEMPLATE_NEW_STYLE, qmPlotweaveReportTemplateEditorDialog::OnNewStyleClick)
    EVT_MENU_RANGE(ID_TEMPLATE_NEW_PARAGRAPH_STYLE, ID_TEMPLATE_NEW_LIST_STYLE,
                   qmPlotweaveReportTemplateEditorDialog::OnNewStyle)
    EVT_BUTTON(ID_TEMPLATE_RENAME_STYLE, qmPlotweaveReportTemplateEditorDialog::OnRenameStyleClick)
    EVT_BUTTON(ID_TEMPLATE_EDIT_STYLE, qmPlotweaveReportTemplateEditorDialog::OnEditStyleClick)
    EVT_BUTTON(ID_TEMPLATE_DELETE_STYLE, qmPlotweaveReportTemplateEditorDialog::OnDeleteStyleClick)
    EVT_UPDATE_UI(ID_TEMPLATE_RENAME_STYLE, qmPlotweaveReportTemplateEditorDialog::OnUpdateRenameStyle)
    EVT_UPDATE_UI(ID_TEMPLATE_EDIT_STYLE, qmPlotweaveReportTemplateEditorDialog::OnUpdateEditStyle)
    EVT_UPDATE_UI(ID_TEMPLATE_DELETE_STYLE, qmPlotweaveReportTemplateEditorDialog::OnUpdateDeleteStyle)
    EVT_BUTTON(ID_TEMPLATE_MORE, qmPlotweaveReportTemplateEditorDialog::OnMoreClick)
    EVT_MENU(ID_TEMPLATE_APPLY_TO_ALL, qmPlotweaveReportTemplateEditorDialog::OnApplyToAllParagraphStyles)
    EVT_MENU(ID_TEMPLATE_RESET_FORMATTING, qmPlotweaveReportTemplateEditorDialog::OnResetFormatting)
    EVT_UPDATE_UI(ID_TEMPLATE_RESET_FORMATTING, qmPlotweaveReportTemplateEditorDialog::OnUpdateResetFormatting)
    EVT_LISTBOX(wxID_ANY, qmPlotweaveReportTemplateEditorDialog::OnStyleSelected)
    EVT_BUTTON(wxID_HELP, qmPlotweaveReportTemplateEditorDialog::OnHelpClick)
wxEND_EVENT_TABLE()

namespace
{
// A filled 7 x 6 square in the colour on a transparent 16 x 16 ground.
wxBitmap TemplateEditorSquareImage(const wxColour& colour)
{
    wxImage image(16, 16);
    // The image needs an alpha channel before SetAlpha may be used on it.
    image.InitAlpha();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            // The half-open bounds give x from 4 to 10 and y from 5 to 10. Pixels outside get the
            // same colour but zero alpha, so only the square shows.
            const bool inSquare = x >= 4 && x < 11 && y >= 5 && y < 11;
            image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
            image.SetAlpha(x, y, inSquare ? 255 : 0);
        }
    return wxBitmap(image);
}

// Call this before creating the control it describes: on Windows the mnemonic in a label moves the
// focus to the control that follows it.
void TemplateEditorAddLabel(wxWindow* parent, wxSizer* sizer, const wxString& label)
{
    sizer->Add(new wxStaticText(parent, 5105, label), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
}

wxPanel* TemplateEditorPage(wxWindow* book, int id)
{
    return new wxPanel(book, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxS("panel"));
}

bool TemplateEditorIsListStyle(const wxRichTextStyleDefinition* definition)
{
    return definition && definition->IsKindOf(CLASSINFO(wxRichTextListStyleDefinition));
}

// This is true for a list style as well, because wx derives list definitions from paragraph
// definitions. Code that treats the two differently must therefore ask TemplateEditorIsListStyle
// first.
bool TemplateEditorIsParagraphStyle(const wxRichTextStyleDefinition* definition)
{
    return definition && definition->IsKindOf(CLASSINFO(wxRichTextParagraphStyleDefinition));
}

// Chooses the formatting dialog's pages by the kind of style. The list test has to come first, or
// a list style would be given the paragraph pages and lose its list page. A null definition or a
// kind not tested for gets the style page alone.
int TemplateEditorFormattingPages(const wxRichTextStyleDefinition* definition)
{
    if (TemplateEditorIsListStyle(definition))
        return wxRICHTEXT_FORMAT_STYLE_EDITOR | wxRICHTEXT_FORMAT_FONT | wxRICHTEXT_FORMAT_INDENTS_SPACING |
               wxRICHTEXT_FORMAT_LIST_STYLE;
    if (TemplateEditorIsParagraphStyle(definition))
        return wxRICHTEXT_FORMAT_STYLE_EDITOR | wxRICHTEXT_FORMAT_FONT | wxRICHTEXT_FORMAT_TABS |
               wxRICHTEXT_FORMAT_BULLETS | wxRICHTEXT_FORMAT_INDENTS_SPACING;
    if (definition && definition->IsKindOf(CLASSINFO(wxRichTextCharacterStyleDefinition)))
        return wxRICHTEXT_FORMAT_STYLE_EDITOR | wxRICHTEXT_FORMAT_FONT;
    return wxRICHTEXT_FORMAT_STYLE_EDITOR;
}
} // namespace

// Takes no action on an edit: the new value stays in m_properties until WriteBackWorkingCopy
// carries it to the element.
bool qmElementStyleData::PropertyChanged(wbProperty* WXUNUSED(property), const wxVariant& WXUNUSED(oldValue),
                                         bool WXUNUSED(direct))
{
    return true;
}

// First half of two-step creation: the members are only set to null here, and Create must follow
// before the dialog is used.
qmPlotweaveReportTemplateEditorDialog::qmPlotweaveReportTemplateEditorDialog()
{
    Init();
}

qmPlotweaveReportTemplateEditorDialog::qmPlotweaveReportTemplateEditorDialog(
    qmPlotweaveReport* report, qmPlotweaveDocument* document, wxWindow* parent, wxWindowID id, const wxString& title,
    const wxPoint& pos, const wxSize& size, long style)
{
    // Init has to run first, since it nulls the pointers that Create and the page builders then
    // fill.
    Init();
    Create(report, document, parent, id, title, pos, size, style);
}

qmPlotweaveReportTemplateEditorDialog::~qmPlotweaveReportTemplateEditorDialog()
{
    // The property editor must not show the data once it is gone.
    if (m_propertyEditor)
        m_propertyEditor->SetEditorData(nullptr);
    // PopupMenu does not take ownership of a menu, so the dialog frees both. Either may still be
    // null if its button was never pressed.
    delete m_newStyleMenu;
    delete m_moreMenu;
    m_elementData.m_properties.Clear();
}

void qmPlotweaveReportTemplateEditorDialog::Init()
{
    m_nameField = nullptr;
    m_descriptionField = nullptr;
    m_elementTree = nullptr;
    m_propertyEditor = nullptr;
    m_optionHelpField = nullptr;
    m_elementDescriptionField = nullptr;
    m_styleRowSizer = nullptr;
    m_styleList = nullptr;
    m_stylePreview = nullptr;
    m_newStyleButton = m_renameStyleButton = m_editStyleButton = m_deleteStyleButton = m_moreButton = nullptr;
    m_template = nullptr;
    m_document = nullptr;
    m_newStyleMenu = nullptr;
    m_moreMenu = nullptr;
    m_currentElement = nullptr;
}

bool qmPlotweaveReportTemplateEditorDialog::Create(qmPlotweaveReport* report, qmPlotweaveDocument* document,
                                                   wxWindow* parent, wxWindowID id, const wxString& title,
                                                   const wxPoint& pos, const wxSize& size, long style)
{
    // Both objects stay the caller's: the dialog does not delete them, and they must outlive it.
    // The document is needed only for the preview and may be null.
    m_template = report;
    m_document = document;
    if (report)
    {
        // The backup must be taken before any control can change the template, because ShowModal
        // relies on it to undo edits. Without a report there is no backup and nothing to undo.
        m_original = std::make_unique<qmPlotweaveReport>(report->GetName(), report->GetDescription());
        m_original->CopyStyles(*report);
    }
    // These styles are set ahead of the base class Create because the context help button and the
    // kind of sheet are settled while the window is being created. Recursive validation is what
    // lets data transfer reach controls on the pages, which are not direct children of the dialog.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS | wxDIALOG_EX_CONTEXTHELP);
    SetSheetStyle(wxPROPSHEET_DEFAULT);
    if (!wxScrollingPropertySheetDialog::Create(parent, id, title, pos, size, style, wxS("dialog")))
        return false;
    // The pages must be filled before LayoutDialog, which sizes the dialog from their contents,
    // and centring needs that final size.
    CreateButtons(wxOK | wxCANCEL | wxHELP);
    CreateControls();
    LayoutDialog(wxBOTH);
    Centre(wxBOTH);
    return true;
}

// Makes Cancel work although the edits were made on the live template: any answer other than OK
// copies the backup over it. The controls are detached from the old styles first. Their contents
// are not rebuilt afterwards, so a cancelled dialog is finished with.
int qmPlotweaveReportTemplateEditorDialog::ShowModal()
{
    const int answer = wxScrollingPropertySheetDialog::ShowModal();
    if (answer != wxID_OK && m_template && m_original)
    {
        // The property editor and the style list point into what is about to be replaced.
        if (m_propertyEditor)
            m_propertyEditor->SetEditorData(nullptr);
        // With no current element, a selection event raised while the controls are being emptied
        // cannot write old options into the restored template.
        m_currentElement = nullptr;
        if (m_styleList)
            m_styleList->GetStyleListBox()->Clear();
        m_template->CopyStyles(*m_original);
        m_template->SetDescription(m_original->GetDescription());
        if (m_elementTree)
            m_elementTree->DeleteAllItems();
    }
    return answer;
}

// Runs once the base dialog exists, since the book control comes from it. The pages are built
// first because the tree and list filled afterwards are created by them.
void qmPlotweaveReportTemplateEditorDialog::CreateControls()
{
    wxBookCtrlBase* book = GetBookCtrl();
    book->AddPage(CreateIdentificationPage(book), _("Identification"), true);
    book->AddPage(CreateElementsPage(book), _("Element Styles"));
    book->AddPage(CreateFormattingPage(book), _("Formatting Styles"));

    BuildElementTree();
    m_styleList->SetStyleSheet(m_template ? m_template->GetStyleSheet() : nullptr);
    // Paragraph, character and list styles together.
    m_styleList->SetStyleType(wxRichTextStyleListBox::wxRICHTEXT_STYLE_ALL);
    m_styleList->UpdateStyles();
    // By default a style list box applies the chosen style to an attached text control; here
    // choosing a style only selects it for the buttons and the preview.
    m_styleList->GetStyleListBox()->SetApplyOnSelection(false);
    if (m_styleList->GetStyleListBox()->GetItemCount() > 0)
    {
        m_styleList->GetStyleListBox()->SetSelection(0);
        // Setting a selection from code sends no list box event, so OnStyleSelected will not run
        // and the first preview is drawn here.
        ShowStylePreview(-1);
    }
}

wxWindow* qmPlotweaveReportTemplateEditorDialog::CreateIdentificationPage(wxWindow* book)
{
    wxPanel* page = TemplateEditorPage(book, ID_TEMPLATE_IDENTIFICATION_PAGE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    TemplateEditorAddLabel(page, sizer, _("Report template &name:"));
    // Read-only because TransferDataToWindow shows the translated name, and TransferDataFromWindow
    // takes back nothing but the description.
    m_nameField = new wxTextCtrl(page, ID_TEMPLATE_NAME, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_READONLY);
    qmSetStructureControlHelp(m_nameField, _("The template name."));
    sizer->Add(m_nameField, 0, wxGROW | wxALL, 5);
    TemplateEditorAddLabel(page, sizer, _("Report template &description:"));
    m_descriptionField = new qmMultiLineTextCtrl(page, ID_TEMPLATE_DESCRIPTION, wxEmptyString, wxDefaultPosition,
                                        wxDefaultSize, wxTE_MULTILINE);
    qmSetStructureControlHelp(m_descriptionField, _("A description of the report template."));
    sizer->Add(m_descriptionField, 1, wxGROW | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxGROW, 0);
    // The spacer takes the free width and so pushes the button to the right edge.
    row->AddStretchSpacer();
    auto* savePreview = new wxButton(page, ID_TEMPLATE_SAVE_PREVIEW, _("Save &Preview..."));
    qmSetStructureControlHelp(savePreview, _("Save a preview of the report template."));
    row->Add(savePreview, 0, wxALL, 5);
    return page;
}

// Puts the tree and the property editor side by side at equal width, with the element description
// across the full width below them. The members assigned here are used without a null check by the
// selection handlers, so the page must be complete before a tree event can arrive.
wxWindow* qmPlotweaveReportTemplateEditorDialog::CreateElementsPage(wxWindow* book)
{
    wxPanel* page = TemplateEditorPage(book, ID_TEMPLATE_ELEMENTS_PAGE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 1, wxGROW, 0);

    auto* left = new wxBoxSizer(wxVERTICAL);
    row->Add(left, 1, wxGROW, 0);
    TemplateEditorAddLabel(page, left, _("&Element styles:"));
    // The hidden root exists only as the parent of the category items, which appear to the user as
    // the top level.
    m_elementTree = new wxCheckTreeCtrl(page, ID_TEMPLATE_ELEMENT_TREE, wxDefaultPosition, wxSize(100, 100),
                                        wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
    m_elementTree->SetMinSize(wxSize(100, 100));
    qmSetStructureControlHelp(m_elementTree, _("The element styles."));
    left->Add(m_elementTree, 1, wxGROW | wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    row->Add(right, 1, wxGROW, 0);
    TemplateEditorAddLabel(page, right, _("Style &properties:"));
    m_propertyEditor = new wxPropertyEditorCtrl(page, ID_TEMPLATE_PROPERTY_EDITOR, wxDefaultPosition, wxSize(100, 100));
    m_propertyEditor->SetMinSize(wxSize(100, 100));
    qmSetStructureControlHelp(m_propertyEditor, _("The properties for the selected style."));
    right->Add(m_propertyEditor, 1, wxGROW | wxALL, 5);
    // OnPropertySelected fills this field, and OnElementSelected empties it so that no help
    // remains from the previous element.
    m_optionHelpField = new qmMultiLineTextCtrl(page, ID_TEMPLATE_OPTION_HELP, wxEmptyString, wxDefaultPosition,
                                       wxSize(-1, 70), wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2);
    qmSetStructureControlHelp(m_optionHelpField, _("Describes the selected property."));
    right->Add(m_optionHelpField, 0, wxGROW | wxALL, 5);

    // Never read back, so read-only: typing there could only mislead.
    m_elementDescriptionField = new qmMultiLineTextCtrl(page, ID_TEMPLATE_ELEMENT_DESCRIPTION, wxEmptyString,
                                               wxDefaultPosition, wxSize(-1, 70),
                                               wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2);
    qmSetStructureControlHelp(m_elementDescriptionField, _("Describes the selected element style."));
    sizer->Add(m_elementDescriptionField, 0, wxGROW | wxALL, 5);
    return page;
}

wxWindow* qmPlotweaveReportTemplateEditorDialog::CreateFormattingPage(wxWindow* book)
{
    wxPanel* page = TemplateEditorPage(book, ID_TEMPLATE_FORMATTING_PAGE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    m_styleRowSizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_styleRowSizer, 1, wxGROW, 0);

    auto* left = new wxBoxSizer(wxVERTICAL);
    // The list column has proportion 1 and the preview column 0, so extra width goes to the list.
    m_styleRowSizer->Add(left, 1, wxGROW, 0);
    TemplateEditorAddLabel(page, left, _("&Formatting styles:"));
    m_styleList = new wxRichTextStyleListCtrl(page, ID_TEMPLATE_STYLE_LIST, wxDefaultPosition, wxSize(200, 300),
                                              GetThemedBorderStyle());
    qmSetStructureControlHelp(m_styleList, _("The available styles."));
    left->Add(m_styleList, 1, wxGROW | wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    m_styleRowSizer->Add(right, 0, wxGROW, 0);
    // The empty label fills the place that the list's label takes in the left column.
    right->Add(new wxStaticText(page, 5105, wxEmptyString), 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 5);
    m_stylePreview = new wxRichTextCtrl(page, ID_TEMPLATE_STYLE_PREVIEW, wxEmptyString, wxDefaultPosition,
                                        wxSize(310, 200), wxRE_MULTILINE | wxRE_READONLY);
    qmSetStructureControlHelp(m_stylePreview, _("The style preview."));
    right->Add(m_stylePreview, 1, wxGROW | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    right->Add(buttons, 0, wxALIGN_LEFT, 0);
    // Each row also holds the address of the member that receives the button, so the loop below
    // can create them all. The row order is the order on screen.
    const struct
    {
        int id;
        wxString label;
        wxString help;
        wxButton** button;
    } kButtons[] = {
        {ID_TEMPLATE_NEW_STYLE, _("&New Style..."), _("Click to create a new style."), &m_newStyleButton},
        {ID_TEMPLATE_RENAME_STYLE, _("&Rename..."), _("Click to rename the selected style."), &m_renameStyleButton},
        {ID_TEMPLATE_EDIT_STYLE, _("&Edit..."), _("Click to edit the selected style."), &m_editStyleButton},
        {ID_TEMPLATE_DELETE_STYLE, _("&Delete..."), _("Click to delete the selected style."), &m_deleteStyleButton},
        {ID_TEMPLATE_MORE, _("&More..."), _("Click to show further options."), &m_moreButton},
    };
    for (const auto& entry : kButtons)
    {
        *entry.button = new wxButton(page, entry.id, entry.label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        qmSetStructureControlHelp(*entry.button, entry.help);
        buttons->Add(*entry.button, 0, wxALL, 2);
    }
    return page;
}

// Groups the template's elements by category under a hidden root, in the order in which the
// categories first occur. With the categories "A", "", "A" the tree gets "A" with two elements and
// then "General" with one. Labels are translated, while the untranslated text is passed along with
// each item.
void qmPlotweaveReportTemplateEditorDialog::BuildElementTree()
{
    if (!m_elementTree || !m_template)
        return;
    wxNamedImageList& images = m_elementTree->GetNamedImageList();
    // The bitmaps are added once; a second call finds the name and goes on with the existing
    // images.
    if (images.GetImageIndex(GROUP_IMAGE) < 0)
    {
        images.AddBitmap(GROUP_IMAGE, TemplateEditorSquareImage(wxColour(0xC6, 0, 0)));
        images.AddBitmap(FIXED_IMAGE, TemplateEditorSquareImage(*wxBLACK));
    }
    const int groupImage = images.GetImageIndex(GROUP_IMAGE);
    const int fixedImage = images.GetImageIndex(FIXED_IMAGE);

    const wxTreeItemId root = m_elementTree->AddCheckRoot(_("Elements"), false, new qmElementStyleCheckTreeItemData);
    std::vector<std::pair<wxString, wxTreeItemId>> groups;
    for (qmElementStyle* element : m_template->GetElementStyles())
    {
        // Elements without a category share the group "General", along with any whose category has
        // that very name.
        const wxString group = element->GetCategory().empty() ? wxString(wxS("General")) : element->GetCategory();
        wxTreeItemId groupItem;
        for (const auto& known : groups)
            if (known.first == group)
                groupItem = known.second;
        if (!groupItem.IsOk())
        {
            // Once the limit is reached, an element of a further category is left out of the tree,
            // while elements of the groups already present are still added.
            if (groups.size() >= MAX_GROUPS)
                continue;
            // A group's data carries no element and is disabled. The handlers recognise a group by
            // that missing element and leave the template alone.
            auto* data = new qmElementStyleCheckTreeItemData;
            data->SetEnabled(false);
            groupItem = m_elementTree->AppendCheckItem(root, wxGetTranslation(group), group, false, data);
            m_elementTree->SetItemImage(groupItem, groupImage);
            groups.emplace_back(group, groupItem);
        }
        // The item data refers to the template's own element, so ticking the item acts on the
        // template directly. An element that cannot change state keeps its check mark but is shown
        // disabled, with the fixed image.
        auto* data = new qmElementStyleCheckTreeItemData(element);
        if (!element->CanChangeState())
            data->SetEnabled(false);
        const wxTreeItemId item = m_elementTree->AppendCheckItem(groupItem, wxGetTranslation(element->GetName()),
                                                                 element->GetName(), element->IsEnabled(), data);
        if (!element->CanChangeState())
            m_elementTree->SetItemImage(item, fixedImage);
    }
    for (const auto& group : groups)
        m_elementTree->Expand(group.second);
    // Expanding the groups can move the view, so the first one is brought back into sight at the
    // end.
    if (!groups.empty())
        m_elementTree->ScrollTo(groups.front().second);
}

bool qmPlotweaveReportTemplateEditorDialog::TransferDataToWindow()
{
    if (m_template)
    {
        // ChangeValue, unlike SetValue, sends no text event, so filling the fields does not look
        // like typing.
        m_nameField->ChangeValue(wxGetTranslation(m_template->GetName()));
        m_descriptionField->ChangeValue(wxGetTranslation(m_template->GetDescription()));
    }
    return wxScrollingPropertySheetDialog::TransferDataToWindow();
}

// Replaces the option list of the current element as a whole instead of value by value. A property
// pointer obtained from that list earlier should not be used after this call. It does nothing
// until an element with options has been selected.
void qmPlotweaveReportTemplateEditorDialog::WriteBackWorkingCopy()
{
    if (!m_currentElement)
        return;
    m_currentElement->GetOptions().Clear();
    m_currentElement->GetOptions().Copy(m_elementData.m_properties);
}

bool qmPlotweaveReportTemplateEditorDialog::TransferDataFromWindow()
{
    if (m_currentElement)
    {
        // A value still being typed lives in the editor's cell, so it must be committed to the
        // working copy before that is copied back.
        m_propertyEditor->CommitChanges();
        WriteBackWorkingCopy();
    }
    // The field holds the translated text, so the comparison uses the translation too. An
    // untouched description thus keeps its original wording, which is also the key for its
    // translation.
    if (m_template && m_descriptionField->GetValue() != wxGetTranslation(m_template->GetDescription()))
        m_template->SetDescription(m_descriptionField->GetValue());
    return true;
}

// Saves the options of the element being left, then loads those of the new one into the same
// working copy. The order matters because there is only one copy: loading first would overwrite
// the pending edits.
void qmPlotweaveReportTemplateEditorDialog::OnElementSelected(wxTreeEvent& event)
{
    m_optionHelpField->Clear();
    if (m_currentElement && m_currentElement->GetOptions().GetCount() > 0)
    {
        m_propertyEditor->CommitChanges();
        WriteBackWorkingCopy();
    }
    auto* data = dynamic_cast<qmElementStyleCheckTreeItemData*>(
        event.GetItem().IsOk() ? m_elementTree->GetItemData(event.GetItem()) : nullptr);
    // Null for a group or when no item is selected; both fields and the editor are then left
    // empty.
    qmElementStyle* element = data ? data->GetElementStyle() : nullptr;
    if (element && element->GetOptions().GetCount() > 0)
    {
        m_currentElement = element;
        // The editor is detached before the list it displays is cleared, and attached again once
        // the new options are in.
        m_propertyEditor->SetEditorData(nullptr);
        m_elementData.m_properties.Clear();
        m_elementData.m_properties.Copy(element->GetOptions());
        m_propertyEditor->SetEditorData(&m_elementData);
    }
    else
        m_propertyEditor->SetEditorData(nullptr);
    if (element)
        m_elementDescriptionField->SetValue(wxGetTranslation(element->GetDescription()));
    else
        m_elementDescriptionField->Clear();
}

void qmPlotweaveReportTemplateEditorDialog::OnElementChecked(wxCheckTreeEvent& event)
{
    auto* data = dynamic_cast<qmElementStyleCheckTreeItemData*>(event.GetItemData());
    // Takes effect in the template at once, without the working copy; Cancel undoes it through the
    // backup in ShowModal.
    if (data && data->GetElementStyle())
        data->GetElementStyle()->Enable(event.GetChecked());
}

// Shows the help text of the chosen property. The option is looked up afresh on each event in the
// element itself, since WriteBackWorkingCopy replaces that list. When the event brings no property
// object its name serves as the label, and a missing option or help text empties the field.
void qmPlotweaveReportTemplateEditorDialog::OnPropertySelected(wxPropertyEditorCtrlEvent& event)
{
    if (!m_currentElement)
        return;
    const wxString label = event.GetProperty() ? event.GetProperty()->GetLabel() : event.GetPropertyName();
    wbProperty* option = label.empty() ? nullptr : m_currentElement->GetOptions().FindPropertyByLabel(label);
    m_optionHelpField->SetValue(option && !option->GetHelp().empty() ? wxGetTranslation(option->GetHelp())
                                                                      : wxString());
}

wxString qmPlotweaveReportTemplateEditorDialog::GeneratePreview(qmPlotweaveReport* report,
                                                               qmPlotweaveDocument* document)
{
    if (!report || !document)
        return wxString();
    // The cache is marked invalid on both sides of Generate: earlier cached state must not shape
    // the preview, and what the preview leaves behind must not pass as valid later.
    document->SetCacheValid(false);
    const wxString html =
        report->Generate(wxEmptyString, document, nullptr, report->GetName(), qmREPORT_KIND_HTML, qmREPORT_FLAG_PICTURE_FILES);
    document->SetCacheValid(false);
    return html;
}

// Goes through its conditions in turn and tells the user which one failed: a project, the user's
// consent, an existing folder, a usable file name. The report is generated only after all of them
// hold, and success is reported only after the file was saved.
void qmPlotweaveReportTemplateEditorDialog::OnSavePreviewClick(wxCommandEvent& WXUNUSED(event))
{
    if (!m_document)
    {
        wxMessageBox(_("Cannot save a preview if there is no project loaded."), wxS("Message"), wxOK);
        return;
    }
    if (wxMessageBox(_("This will save an HTML preview for this report style using the current project.") +
                         wxS("\n") + _("Continue?"),
                     _("Save Preview"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    const wxString folder = qmGetReportServices().GetReportTemplateDir();
    // The folder is only checked here and not created, whichever folder the services name.
    if (!wxDir::Exists(folder))
    {
        wxMessageBox(wxString::Format(_("There is no report template directory %s; cannot save."), folder),
                     wxS("Message"), wxOK);
        return;
    }
    // The template's name becomes a file name: only a plain name stays inside the templates folder.
    if (!m_template || !qmPlotweaveReport::IsPlainFileName(m_template->GetName()))
    {
        wxMessageBox(_("Sorry, could not open file."), _("File Export Problem"), wxOK | wxICON_WARNING, this);
        return;
    }
    const wxString path = folder + wxS("/") + m_template->GetHtmlFileName();
    const wxString html = GeneratePreview(m_template, m_document);
    const wxString encoding = qmHtmlEncodingName(qmGetPlotweaveServices().ReadSettingString(wxS("Misc/HtmlEncoding"), wxEmptyString));
    if (!wxSaveTextFileSafely(path, html, encoding))
    {
        wxMessageBox(_("Sorry, could not open file."), _("File Export Problem"), wxOK | wxICON_WARNING, this);
        return;
    }
    wxMessageBox(_("Preview was saved."), _("Save Preview"), wxOK | wxICON_INFORMATION, this);
}

// ---------------------------------------------------------------------------------------------------
// Formatting styles

wxRichTextStyleDefinition* qmPlotweaveReportTemplateEditorDialog::GetSelectedStyle(int row) const
{
    // A negative row means the current selection. With nothing selected GetSelection gives -1,
    // which the range check turns into null, so callers need only test the result. The row counts
    // in the displayed list and is not an index into the sheet. The returned definition belongs to
    // the sheet.
    if (!m_styleList)
        return nullptr;
    wxRichTextStyleListBox* list = m_styleList->GetStyleListBox();
    const int index = row < 0 ? list->GetSelection() : row;
    if (index < 0 || index >= static_cast<int>(list->GetItemCount()))
        return nullptr;
    return list->GetStyle(static_cast<size_t>(index));
}

void qmPlotweaveReportTemplateEditorDialog::RefreshStyleList()
{
    // The list box keeps its own collection of style names, so this must follow each addition,
    // removal or renaming in the sheet.
    m_styleList->UpdateStyles();
}

// Names are unique across all three kinds: a paragraph style called "Note" also blocks a list
// style of that name. The search includes linked sheets, and without a template no name counts as
// taken.
bool qmPlotweaveReportTemplateEditorDialog::IsStyleNameTaken(const wxString& name) const
{
    wxRichTextStyleSheet* sheet = m_template ? m_template->GetStyleSheet() : nullptr;
    return sheet && (sheet->FindParagraphStyle(name, true) || sheet->FindCharacterStyle(name, true) ||
                     sheet->FindListStyle(name, true));
}

void qmPlotweaveReportTemplateEditorDialog::InitialiseNewListStyle(wxRichTextListStyleDefinition& style)
{
    for (int i = 0; i < 10; ++i)
    {
        // Levels counted from 0 here: the second and fourth take the dash.
        const wxString symbol = i == 1 || i == 3 ? wxS("-") : wxS("*");
        // Indents are in tenths of a millimetre. Index 0 is indented by 60 (6 mm) with an
        // asterisk, index 1 by 120 with a dash, and index 9 by 600. The second value sets the text
        // a further 6 mm in from its bullet.
        style.SetAttributes(i, (i + 1) * 60, 60, wxTEXT_ATTR_BULLET_STYLE_SYMBOL, symbol);
    }
}

// Lets the user edit a copy of the definition held by the dialog and writes it back only on OK.
// The object itself stays the same, so a sheet that already holds it needs no update. False means
// cancelled and unchanged. The definition and the template must not be null.
bool qmPlotweaveReportTemplateEditorDialog::EditStyleDefinition(wxRichTextStyleDefinition* definition)
{
    wxRichTextFormattingDialog dialog(TemplateEditorFormattingPages(definition), this, _("Formatting"));
    dialog.SetStyleDefinition(*definition, m_template->GetStyleSheet(), true);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    if (wxRichTextStyleDefinition* edited = dialog.GetStyleDefinition())
    {
        // Each assignment uses the full type so that fields beyond the base class are copied too.
        // If a list style took the paragraph branch, its ten level attributes would be lost.
        if (TemplateEditorIsListStyle(definition))
            *static_cast<wxRichTextListStyleDefinition*>(definition) =
                *static_cast<wxRichTextListStyleDefinition*>(edited);
        else if (TemplateEditorIsParagraphStyle(definition))
            *static_cast<wxRichTextParagraphStyleDefinition*>(definition) =
                *static_cast<wxRichTextParagraphStyleDefinition*>(edited);
        else
            definition->Copy(*edited);
    }
    return true;
}

void qmPlotweaveReportTemplateEditorDialog::PopupBelowButton(wxMenu* menu, wxButton* button)
{
    // The position is relative to the button's parent, which is why the menu is popped up on the
    // parent. The height comes from the New Style button for either menu. A button at y 300 with a
    // height of 25 opens its menu at y 325.
    const wxPoint at(button->GetPosition().x, button->GetPosition().y + m_newStyleButton->GetSize().y);
    button->GetParent()->PopupMenu(menu, at);
}

void qmPlotweaveReportTemplateEditorDialog::OnNewStyleClick(wxCommandEvent& WXUNUSED(event))
{
    // Built at the first click and kept for later ones; the destructor frees it. A chosen entry
    // arrives in OnNewStyle, which tells the three kinds apart by id.
    if (!m_newStyleMenu)
    {
        m_newStyleMenu = new wxMenu;
        m_newStyleMenu->Append(ID_TEMPLATE_NEW_PARAGRAPH_STYLE, _("Paragraph Style"));
        m_newStyleMenu->Append(ID_TEMPLATE_NEW_CHARACTER_STYLE, _("Character Style"));
        m_newStyleMenu->Append(ID_TEMPLATE_NEW_LIST_STYLE, _("List Style"));
    }
    PopupBelowButton(m_newStyleMenu, m_newStyleButton);
}

void qmPlotweaveReportTemplateEditorDialog::OnMoreClick(wxCommandEvent& WXUNUSED(event))
{
    if (!m_moreMenu)
    {
        m_moreMenu = new wxMenu;
        m_moreMenu->Append(ID_TEMPLATE_APPLY_TO_ALL, _("Apply Formatting To All Paragraph Styles..."));
        m_moreMenu->Append(ID_TEMPLATE_RESET_FORMATTING, _("Reset Formatting..."));
    }
    PopupBelowButton(m_moreMenu, m_moreButton);
}

// Asks for a free name, creates a definition of the chosen kind and lets the user format it before
// the sheet learns of it. Cancelling at either dialog therefore leaves the template as it was.
void qmPlotweaveReportTemplateEditorDialog::OnNewStyle(wxCommandEvent& event)
{
    if (!m_template)
        return;
    wxTextEntryDialog ask(this, _("Enter a style name"), _("New Style"), wxEmptyString, wxOK | wxCANCEL | wxCENTRE);
    if (ask.ShowModal() != wxID_OK || ask.GetValue().empty())
        return;
    const wxString name = ask.GetValue();
    if (IsStyleNameTaken(name))
    {
        wxMessageBox(_("Sorry, that name is taken. Please choose another."), _("New Style"), wxOK | wxICON_WARNING,
                     this);
        return;
    }
    // Owns the definition until the sheet takes it over, so a cancelled edit frees it.
    std::unique_ptr<wxRichTextStyleDefinition> style;
    switch (event.GetId())
    {
    case ID_TEMPLATE_NEW_CHARACTER_STYLE: style = std::make_unique<wxRichTextCharacterStyleDefinition>(name); break;
    case ID_TEMPLATE_NEW_LIST_STYLE:
    {
        auto list = std::make_unique<wxRichTextListStyleDefinition>(name);
        InitialiseNewListStyle(*list);
        style = std::move(list);
        break;
    }
    // The paragraph command has no case of its own and ends up here.
    default: style = std::make_unique<wxRichTextParagraphStyleDefinition>(name); break;
    }
    if (!EditStyleDefinition(style.get()))
        return;
    wxRichTextStyleSheet* sheet = m_template->GetStyleSheet();
    // The sheet becomes the owner of what release hands over. It keeps the kinds in separate
    // collections, so a list style must be caught before the paragraph test, which it would also
    // pass.
    if (TemplateEditorIsListStyle(style.get()))
        sheet->AddListStyle(static_cast<wxRichTextListStyleDefinition*>(style.release()));
    else if (TemplateEditorIsParagraphStyle(style.get()))
        sheet->AddParagraphStyle(static_cast<wxRichTextParagraphStyleDefinition*>(style.release()));
    else
        sheet->AddCharacterStyle(static_cast<wxRichTextCharacterStyleDefinition*>(style.release()));
    RefreshStyleList();
    ShowStylePreview(-1);
}

void qmPlotweaveReportTemplateEditorDialog::OnRenameStyleClick(wxCommandEvent& WXUNUSED(event))
{
    wxRichTextStyleDefinition* style = GetSelectedStyle();
    if (!style)
        return;
    wxTextEntryDialog ask(nullptr, _("Enter a new style name"), _("Rename Style"), style->GetName(),
                          wxOK | wxCANCEL | wxCENTRE);
    if (ask.ShowModal() != wxID_OK)
        return;
    const wxString name = ask.GetValue();
    // The unchanged name has to be dealt with before the check below, which would find the style
    // itself and report its name as taken.
    if (name.empty() || name == style->GetName())
        return;
    if (IsStyleNameTaken(name))
    {
        wxMessageBox(_("Sorry, that name is taken. Please choose another."), _("Rename Style"),
                     wxOK | wxICON_WARNING, this);
        return;
    }
    style->SetName(name);
    RefreshStyleList();
}

void qmPlotweaveReportTemplateEditorDialog::OnEditStyleClick(wxCommandEvent& WXUNUSED(event))
{
    wxRichTextStyleDefinition* style = GetSelectedStyle();
    // The definition is edited where it lies in the sheet, so nothing has to be added again; only
    // the list and the preview are redrawn.
    if (!style || !EditStyleDefinition(style))
        return;
    RefreshStyleList();
    ShowStylePreview(-1);
}

void qmPlotweaveReportTemplateEditorDialog::OnDeleteStyleClick(wxCommandEvent& WXUNUSED(event))
{
    wxRichTextStyleDefinition* style = GetSelectedStyle();
    if (!style)
        return;
    if (wxMessageBox(wxString::Format(_("Delete style %s?"), style->GetName()), _("Delete Style"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // The list is emptied before the definition is destroyed, so that it cannot draw an entry
    // whose style is gone.
    m_styleList->GetStyleListBox()->Clear();
    wxRichTextStyleSheet* sheet = m_template->GetStyleSheet();
    // The second argument makes the sheet delete the definition as well as remove it, so style
    // must not be used after this point.
    if (TemplateEditorIsListStyle(style))
        sheet->RemoveListStyle(static_cast<wxRichTextListStyleDefinition*>(style), true);
    else if (TemplateEditorIsParagraphStyle(style))
        sheet->RemoveParagraphStyle(style, true);
    else
        sheet->RemoveCharacterStyle(style, true);
    RefreshStyleList();
    // ShowStylePreview returns early without a selection and would leave the deleted style's
    // sample on view, hence the explicit clearing.
    if (m_styleList->GetStyleListBox()->GetSelection() != wxNOT_FOUND)
        ShowStylePreview(-1);
    else
        ClearStylePreview();
}

void qmPlotweaveReportTemplateEditorDialog::OnApplyToAllParagraphStyles(wxCommandEvent& WXUNUSED(event))
{
    if (!m_template)
        return;
    // No style is passed in, so the dialog starts with empty attributes and the style page is left
    // out. What the user sets there is then all that gets applied.
    wxRichTextFormattingDialog dialog(wxRICHTEXT_FORMAT_FONT | wxRICHTEXT_FORMAT_TABS | wxRICHTEXT_FORMAT_BULLETS |
                                          wxRICHTEXT_FORMAT_INDENTS_SPACING,
                                      this, _("Formatting"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxRichTextAttr& chosen = dialog.GetAttributes();
    wxRichTextStyleSheet* sheet = m_template->GetStyleSheet();
    // GetStyle returns a reference, so Apply changes each definition in place, and attributes the
    // user did not set keep their values. List styles are kept in another collection and are not
    // touched.
    for (size_t i = 0; i < sheet->GetParagraphStyleCount(); ++i)
        sheet->GetParagraphStyle(i)->GetStyle().Apply(chosen);
    RefreshStyleList();
    ShowStylePreview(-1);
}

void qmPlotweaveReportTemplateEditorDialog::OnResetFormatting(wxCommandEvent& WXUNUSED(event))
{
    wxRichTextStyleDefinition* style = GetSelectedStyle();
    if (!style)
        return;
    if (wxMessageBox(wxString::Format(_("Reset all formatting for paragraph style %s?"), style->GetName()),
                     _("Reset Style"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // Empty attributes specify nothing, so the style now takes its whole look from its base style,
    // if it has one. Its name and base style are kept.
    style->SetStyle(wxRichTextAttr());
    RefreshStyleList();
    ShowStylePreview(-1);
}

// wx sends these update events repeatedly while idle, so the rename, edit and delete buttons
// follow the selection without any handler having to enable them.
void qmPlotweaveReportTemplateEditorDialog::OnUpdateRenameStyle(wxUpdateUIEvent& event)
{
    event.Enable(GetSelectedStyle() != nullptr);
}

void qmPlotweaveReportTemplateEditorDialog::OnUpdateEditStyle(wxUpdateUIEvent& event)
{
    event.Enable(GetSelectedStyle() != nullptr);
}

void qmPlotweaveReportTemplateEditorDialog::OnUpdateDeleteStyle(wxUpdateUIEvent& event)
{
    event.Enable(GetSelectedStyle() != nullptr);
}

void qmPlotweaveReportTemplateEditorDialog::OnUpdateResetFormatting(wxUpdateUIEvent& event)
{
    // A list style passes this test as well, being derived from a paragraph style; a character
    // style or no selection disables the entry.
    event.Enable(TemplateEditorIsParagraphStyle(GetSelectedStyle()));
}

void qmPlotweaveReportTemplateEditorDialog::OnStyleSelected(wxCommandEvent& event)
{
    // The table sends events from any list box here. Those from another one are skipped so that
    // their own handlers can still receive them.
    if (m_styleList && event.GetEventObject() == m_styleList->GetStyleListBox())
        ShowStylePreview(-1);
    else
        event.Skip();
}

void qmPlotweaveReportTemplateEditorDialog::ClearStylePreview()
{
    m_stylePreview->Clear();
}

// Draws sample text in the given style between two grey paragraphs that make its spacing and
// indents visible. Row -1 stands for the selected style. Without a style it returns before
// touching the control, so the old sample stays.
void qmPlotweaveReportTemplateEditorDialog::ShowStylePreview(int row)
{
    wxRichTextStyleDefinition* style = GetSelectedStyle(row);
    if (!style || !m_stylePreview)
        return;
    wxRichTextStyleSheet* sheet = m_styleList->GetStyleSheet();
    // Merged with the base style so that inherited attributes show too, and not only those set on
    // the style itself.
    const wxRichTextAttr attributes = style->GetStyleMergedWithBase(sheet);

    wxFont font = m_stylePreview->GetFont();
    font.SetPointSize(9);
    m_stylePreview->SetFont(font);
    wxRichTextAttr framing;
    framing.SetFont(font);
    framing.SetTextColour(wxColour(wxS("LIGHT GREY")));

    // Freezing avoids flicker while the text is built up piece by piece. There is no return
    // between here and Thaw, which must be reached or the control would stop repainting.
    m_stylePreview->Freeze();
    m_stylePreview->Clear();
    // Each BeginStyle needs its EndStyle, or the grey would carry on into the sample below.
    m_stylePreview->BeginStyle(framing);
    m_stylePreview->WriteText(wxS("Lorem ipsum dolor sit amet, consectetuer adipiscing elit. Nullam ante sapien, "
                                  "vestibulum nonummy, pulvinar sed, luctus ut, lacus."));
    m_stylePreview->Newline();
    m_stylePreview->EndStyle();
    if (auto* list = qmDynamicCast<wxRichTextListStyleDefinition>(style))
    {
        const long start = m_stylePreview->GetInsertionPoint();
        for (int level = 1; level <= 10; ++level)
        {
            // Levels are shown from 1 but stored from 0, so "List level 1." uses index 0. Each
            // level gets two paragraphs in its own indents.
            wxRichTextAttr levelAttributes = list->GetCombinedStyleForLevel(level - 1, sheet);
            levelAttributes.SetBulletNumber(1);
            m_stylePreview->BeginStyle(levelAttributes);
            m_stylePreview->WriteText(wxString::Format(wxS("List level %d."), level));
            m_stylePreview->Newline();
            m_stylePreview->WriteText(
                wxS("Duis pharetra consequat dui. Nullam vitae justo id mauris lobortis interdum."));
            m_stylePreview->Newline();
            m_stylePreview->EndStyle();
        }
        // The range includes its last position, hence the - 1. Numbering restarts from 1, and the
        // final -1 lets wx work out each paragraph's level from its indent, which is why the level
        // attributes had to be applied while writing.
        m_stylePreview->SetListStyle(wxRichTextRange(start, m_stylePreview->GetInsertionPoint() - 1), list,
                                     wxRICHTEXT_SETSTYLE_RENUMBER, 1, -1);
    }
    else
    {
        m_stylePreview->BeginStyle(attributes);
        m_stylePreview->WriteText(wxS("Duis pharetra consequat dui. Cum sociis natoque penatibus et magnis dis "
                                      "parturient montes, nascetur ridiculus mus. Nullam vitae justo id mauris "
                                      "lobortis interdum."));
        m_stylePreview->Newline();
        m_stylePreview->EndStyle();
    }
    m_stylePreview->BeginStyle(framing);
    m_stylePreview->WriteText(
        wxS("Integer convallis dolor at augue iaculis malesuada. Donec bibendum ipsum ut ante porta fringilla."));
    m_stylePreview->Newline();
    m_stylePreview->EndStyle();
    m_stylePreview->Thaw();
}

void qmPlotweaveReportTemplateEditorDialog::OnHelpClick(wxCommandEvent& WXUNUSED(event))
{
    qmShowStructureHelpTopic(HELP_TOPIC, this);
}
