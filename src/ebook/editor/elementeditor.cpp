/*
 * Edits the instances of one metadata element in a dialog with an instance list, an attribute
 * editor and an XML preview. The dialog works on m_element, its own copy, so the caller's element
 * stays as it was. LoadInstance builds the property set in m_attributeData from the instance that
 * m_selection names, and StoreInstance writes the set back to it. An instance therefore has to be
 * stored before m_selection moves, and m_busy is set meanwhile to hold back previews and list
 * events. The element templates and the help service are static pointers shared by all dialogs,
 * and either may be null.
 */
#include "ebook/editor/elementeditor.h"

#include "ebook/model/elementtemplates.h"
#include "ebook/writer/packagemetadata.h"
#include "values/propertyeditorctrl.h"
#include "platform/multilinetext.h"

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/cshelp.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(ebElementEditorDialog, wxScrollingDialog);

// The copy command and the range of attribute set commands come from the menu that OnAddItem pops
// up; the other handlers belong to the dialog's buttons and list.
wxBEGIN_EVENT_TABLE(ebElementEditorDialog, wxScrollingDialog)
    EVT_LISTBOX(ebElementEditorDialog::ID_ELEMENT_INSTANCES, ebElementEditorDialog::OnInstanceSelected)
    EVT_BUTTON(ebElementEditorDialog::ID_ADD_INSTANCE, ebElementEditorDialog::OnAddItem)
    EVT_UPDATE_UI(ebElementEditorDialog::ID_ADD_INSTANCE, ebElementEditorDialog::OnUpdateAddItem)
    EVT_BUTTON(ebElementEditorDialog::ID_DELETE_INSTANCE, ebElementEditorDialog::OnDeleteItem)
    EVT_UPDATE_UI(ebElementEditorDialog::ID_DELETE_INSTANCE, ebElementEditorDialog::OnUpdateDeleteItem)
    EVT_BUTTON(ebElementEditorDialog::ID_ADD_ATTRIBUTE, ebElementEditorDialog::OnAddAttribute)
    EVT_UPDATE_UI(ebElementEditorDialog::ID_ADD_ATTRIBUTE, ebElementEditorDialog::OnUpdateAddAttribute)
    EVT_BUTTON(ebElementEditorDialog::ID_DELETE_ATTRIBUTE, ebElementEditorDialog::OnDeleteAttribute)
    EVT_UPDATE_UI(ebElementEditorDialog::ID_DELETE_ATTRIBUTE, ebElementEditorDialog::OnUpdateDeleteAttribute)
    EVT_BUTTON(wxID_HELP, ebElementEditorDialog::OnHelp)
    EVT_UPDATE_UI(wxID_HELP, ebElementEditorDialog::OnUpdateHelp)
    EVT_MENU(ebElementEditorDialog::ID_COPY_ITEM, ebElementEditorDialog::OnCopyItem)
    EVT_MENU_RANGE(ebElementEditorDialog::ID_FIRST_ATTRIBUTE_SET, ebElementEditorDialog::ID_LAST_ATTRIBUTE_SET,
                   ebElementEditorDialog::OnAddItemFromSet)
wxEND_EVENT_TABLE()

ebElementTemplates* ebElementEditorDialog::ms_elementTemplates = nullptr;
ebElementEditorHelpService* ebElementEditorDialog::ms_helpService = nullptr;
// -1 means that no topic is set, and OnUpdateHelp then disables the Help button.
int ebElementEditorDialog::ms_helpTopic = -1;

namespace {
// Items that are not copied from another one start with a property of this name, and
// OnDeleteAttribute refuses to delete it.
const wxString kElementEditorValueName = wxS("Value");
// Separates a choice's value from its label while the entries are sorted as one text.
const wxString kElementChoiceMarker = wxS(" -$$- ");
} // namespace

// ---------------------------------------------------------------------------------------------
// ebAttributeData

bool ebAttributeData::PropertyChanged(wbProperty*, const wxVariant&, bool)
{
    // While the dialog switches instances, an edit the editor commits belongs to the instance it stored.
    if (m_dialog && !m_dialog->IsBusy())
        m_dialog->UpdatePreview();
    return true;
}

// Attributes for which the element's template lists choices get a button, which leads to the list
// in EditProperty. The base class decides for the others.
bool ebAttributeData::HasEditButton(wbProperty* property)
{
    if (!m_dialog || !property)
        return false;
    if (ebElementEditorDialog::GetElementTemplates())
    {
        const ebElementTemplate* found = m_dialog->FindElementTemplate();
        if (found && found->HasChoices(property->GetName()))
            return true;
    }
    return wxPropertyEditorData::HasEditButton(property);
}

// Offers the template's choices for the attribute in a list, or leaves the edit to the base class
// when there are none. False means that nothing was chosen and newValue is untouched.
bool ebAttributeData::EditProperty(wxWindow* parent, wbProperty* property, const wxVariant& currentValue,
                                   wxVariant& newValue)
{
    if (!m_dialog || !property)
        return false;
    const ebElementTemplate* found =
        ebElementEditorDialog::GetElementTemplates() ? m_dialog->FindElementTemplate() : nullptr;
    wxArrayString values, labels;
    if (found)
        found->GetChoices(property->GetName(), values, labels);
    if (values.empty())
        return wxPropertyEditorData::EditProperty(parent, property, currentValue, newValue);

    wxArrayString entries;
    // A value "aut" with the label "Author" becomes "aut -$$- Author" here and "aut - Author" in
    // the list. A value without a label gets an empty one, so each entry holds the marker.
    for (size_t i = 0; i < values.size(); ++i)
        entries.Add(values[i] + kElementChoiceMarker + (i < labels.size() ? labels[i] : wxString()));
    // Sorting comes before the shown texts are made, so both arrays have the same order and the
    // selected index in one is valid in the other.
    entries.Sort();
    wxArrayString shown;
    for (const wxString& entry : entries)
    {
        wxString text = entry;
        text.Replace(kElementChoiceMarker, wxS(" - "));
        shown.Add(text);
    }
    const wxString name = property->GetName();
    wxSingleChoiceDialog dialog(parent ? wxGetTopLevelParent(parent) : nullptr,
                                wxString::Format(_("Choose a value for %s."), name),
                                wxString::Format(_("Editing %s"), name), shown);
    if (dialog.ShowModal() != wxID_OK || dialog.GetSelection() < 0)
        return false;
    const wxString& chosen = entries[static_cast<size_t>(dialog.GetSelection())];
    // The value is cut out at the marker and not at " - ", which could also occur within a value.
    newValue = wxVariant(chosen.Left(static_cast<size_t>(chosen.Find(kElementChoiceMarker))), name);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Construction

ebElementEditorDialog::ebElementEditorDialog()
{
    Init();
}

ebElementEditorDialog::ebElementEditorDialog(const ebBasicInfo* metadata, const ebMetadataElement& element,
                                             wxWindow* parent, wxWindowID id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(metadata, element, parent, id, caption, pos, size, style);
}

ebElementEditorDialog::~ebElementEditorDialog()
{
    // The editor must not reach the data while both go away.
    m_attributeData.SetDialog(nullptr);
    // Members are destroyed before the base class destroys the child windows, so the editor
    // outlives m_attributeData and would otherwise keep a pointer to it.
    if (m_propertyEditor)
        m_propertyEditor->SetEditorData(nullptr);
}

// Sets the state that both constructors need. After the default constructor the dialog still needs
// a call to Create.
void ebElementEditorDialog::Init()
{
    m_attributeData.SetDialog(this);
    m_selection = -1;
    m_busy = false;
    m_readOnly = false;
}

bool ebElementEditorDialog::Create(const ebBasicInfo* metadata, const ebMetadataElement& element, wxWindow* parent,
                                   wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                                   long style)
{
    // The copy has to come before CreateControls, which takes the title and the instance list from
    // m_element.
    m_element.Copy(element);
    // The pointer is kept and used for each preview, so the metadata must live as long as the
    // dialog is in use.
    m_metadata = metadata;
    // Keeps command events from the controls from travelling on to the parent window.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    if (!wxScrollingDialog::Create(parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    // The size hints are taken after the controls exist, so that the minimum size has room for
    // them.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

bool ebElementEditorDialog::ShowToolTips()
{
    // Tooltips are on unless a help service turns them off.
    return ms_helpService ? ms_helpService->ShowToolTips() : true;
}

void ebElementEditorDialog::SetControlHelp(wxWindow* control, const wxString& help, bool contextHelp)
{
    // The attribute editor passes false for contextHelp and so gets a tooltip at most.
    if (contextHelp)
        control->SetHelpText(help);
    if (ShowToolTips())
        control->SetToolTip(help);
}

// Lays out a control with its Add and Delete buttons, for the instances as well as the attributes.
// The ids passed in decide which handlers of the event table the buttons reach.
void ebElementEditorDialog::AddRowWithButtons(wxSizer* column, wxWindow* control, int addId, const wxString& addHelp,
                                              int deleteId, const wxString& deleteHelp)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 1, wxGROW | wxALL, 5);
    row->Add(control, 1, wxGROW | wxALL, 5);
    // The pair of buttons stands centred in a column of its own to the right.
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* add = new wxButton(this, addId, _("Add"));
    SetControlHelp(add, addHelp);
    buttons->Add(add, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* remove = new wxButton(this, deleteId, _("Delete"));
    SetControlHelp(remove, deleteHelp);
    buttons->Add(remove, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

void ebElementEditorDialog::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    column->Add(new wxStaticText(this, wxID_STATIC, _("&Elements:")), 0, wxALIGN_LEFT | wxALL, 5);
    m_instanceList = new wxListBox(this, ID_ELEMENT_INSTANCES, wxDefaultPosition, wxSize(300, 90), 0, nullptr,
                                   wxLB_SINGLE);
    SetControlHelp(m_instanceList, _("Lists items comprising this element."));
    AddRowWithButtons(column, m_instanceList, ID_ADD_INSTANCE, _("Click to add a new item for this element."),
                      ID_DELETE_INSTANCE, _("Click to delete the selected item."));

    column->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(new wxStaticText(this, wxID_STATIC, _("&Attributes:")), 0, wxALIGN_LEFT | wxALL, 5);
    m_propertyEditor = new wxPropertyEditorCtrl(this, ID_ATTRIBUTES, wxDefaultPosition, wxSize(200, 100));
    SetControlHelp(m_propertyEditor, _("Lists the attributes for the selected element."), false);
    AddRowWithButtons(column, m_propertyEditor, ID_ADD_ATTRIBUTE, _("Click to add an attribute."),
                      ID_DELETE_ATTRIBUTE, _("Click to delete an attribute."));

    column->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(new wxStaticText(this, wxID_STATIC, _("&Preview:")), 0, wxALIGN_LEFT | wxALL, 5);
    m_preview = new qmMultiLineTextCtrl(this, ID_PREVIEW, wxEmptyString, wxDefaultPosition, wxSize(-1, 80), wxTE_MULTILINE);
    SetControlHelp(m_preview, _("Shows a preview of the element XML."));
    column->Add(m_preview, 0, wxGROW | wxALL, 5);

    column->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
                wxGROW | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    SetControlHelp(ok, _("Closes the dialog saving changes."));
    buttons->AddButton(ok);
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    SetControlHelp(cancel, _("Closes the dialog discarding changes."));
    buttons->AddButton(cancel);
    auto* help = new wxButton(this, wxID_HELP, _("&Help"));
    SetControlHelp(help, _("Shows help."));
    buttons->AddButton(help);
    // Realize puts the buttons into the platform's usual order, so it has to follow the last
    // AddButton.
    buttons->Realize();

    SetTitle(_("Editing ") + wxGetTranslation(m_element.GetDisplayName()));
    // This comes last because it fills the list, the editor and the preview, all of which must
    // exist by then.
    RefreshInstanceList();
}

// ---------------------------------------------------------------------------------------------
// Instances

const ebElementTemplate* ebElementEditorDialog::FindElementTemplate() const
{
    // The template is looked up by tag on each call. The result is null when no templates are set,
    // and callers then go on without choices, defaults and attribute sets.
    return ms_elementTemplates ? ms_elementTemplates->GetTemplate(m_element.GetTag()) : nullptr;
}

// Rebuilds the list from m_element and shows the first instance. Callers that want another one
// call SelectInstance afterwards, as AppendInstance does.
void ebElementEditorDialog::RefreshInstanceList()
{
    // An edit still open in the editor belongs to the instance shown until now.
    m_propertyEditor->CommitChanges();
    m_busy = true;
    m_instanceList->Clear();
    const wxString name = wxGetTranslation(m_element.GetDisplayName());
    for (size_t i = 0; i < m_element.GetInstanceCount(); ++i)
        m_instanceList->Append(wxString::Format(wxS("%s %d"), name, static_cast<int>(i + 1)));
    if (m_instanceList->GetCount() > 0)
    {
        m_instanceList->SetSelection(0);
        // Runs while m_selection still names the instance shown before. OnDeleteItem sets it to -1
        // beforehand, which makes this call do nothing.
        StoreInstance();
        m_selection = 0;
        LoadInstance();
        m_instanceList->SetSelection(0);
        UpdatePreview();
    }
    m_busy = false;
}

// Moves the editor and the preview to another instance. An index out of range, such as the -1 of a
// list without a selection, empties both.
void ebElementEditorDialog::SelectInstance(int index)
{
    // Committed before m_busy is set and before m_selection changes, so that an open edit goes to
    // the instance being left.
    m_propertyEditor->CommitChanges();
    m_busy = true;
    StoreInstance();
    if (index < 0 || static_cast<size_t>(index) >= m_element.GetInstanceCount())
    {
        m_selection = -1;
        LoadInstance();
        m_preview->SetValue(wxEmptyString);
    }
    else
    {
        m_selection = index;
        LoadInstance();
        if (m_instanceList->GetSelection() != index)
            m_instanceList->SetSelection(index);
        m_preview->SetValue(BuildPreview());
    }
    m_busy = false;
}

void ebElementEditorDialog::OnInstanceSelected(wxCommandEvent&)
{
    // Ignores list events that arrive while the dialog itself is changing the list or the
    // selection.
    if (!m_busy)
        SelectInstance(m_instanceList->GetSelection());
}

void ebElementEditorDialog::LoadInstance()
{
    m_propertyEditor->SetReadOnly(m_readOnly);
    if (m_selection < 0 || static_cast<size_t>(m_selection) >= m_element.GetInstanceCount())
    {
        m_propertyEditor->SetEditorData(nullptr);
        return;
    }
    EpProperties& instance = m_element.GetInstance(static_cast<size_t>(m_selection));
    const ebElementTemplate* found = FindElementTemplate();
    // Works on the instance itself before the loop below reads it, so that attributes added here
    // are shown as well.
    if (found)
        found->ApplyDefaultAttributes(instance);

    // The editor lets go of the set before it is rebuilt.
    m_propertyEditor->SetEditorData(nullptr);
    m_attributeData.m_properties.Clear();
    for (size_t i = 0; i < instance.GetCount(); ++i)
    {
        const EpProperty* source = instance.GetNthProperty(i);
        auto* property = new wbProperty(wxEmptyString, source->GetValue(), wxS("string"));
        property->SetLabel(wxGetTranslation(source->GetName()));
        wxArrayString values, labels;
        if (found)
            found->GetChoices(source->GetName(), values, labels);
        if (!values.empty())
        {
            // Only the values are offered in the editor's own list; their labels appear in the
            // dialog that EditProperty opens.
            values.Sort();
            property->SetEditorKind(wxS("editablechoice"));
            property->SetChoices(values);
        }
        m_attributeData.m_properties.AddProperty(property);
    }
    m_propertyEditor->SetEditorData(&m_attributeData);
}

// Replaces the selected instance's contents with the property set, with values as text. Without a
// valid selection it does nothing, so callers need not test for one.
void ebElementEditorDialog::StoreInstance()
{
    if (m_selection < 0 || static_cast<size_t>(m_selection) >= m_element.GetInstanceCount())
        return;
    EpProperties& instance = m_element.GetInstance(static_cast<size_t>(m_selection));
    // Cleared first, or an attribute deleted from the set would remain in the instance.
    instance.Clear();
    const wxList& list = m_attributeData.m_properties.GetList();
    for (auto node = list.GetFirst(); node; node = node->GetNext())
    {
        const auto* property = static_cast<const wbProperty*>(node->GetData());
        instance.SetProperty(property->GetName(), property->GetValueString());
    }
}

wxString ebElementEditorDialog::BuildPreview()
{
    // Storing first lets the preview show what the set holds now. The formatter gets the whole
    // element, not just the selected instance.
    StoreInstance();
    return ebFormatMetadataElement(m_element, wxEmptyString, wxEmptyString, m_metadata, nullptr);
}

void ebElementEditorDialog::UpdatePreview()
{
    // The attribute editor is created before the preview, so the preview is tested before use.
    if (m_preview)
        m_preview->SetValue(BuildPreview());
}

// The OK button gets here through the standard dialog handling. Afterwards m_element holds the
// result, and returning true lets the dialog close.
bool ebElementEditorDialog::TransferDataFromWindow()
{
    wxScrollingDialog::TransferDataFromWindow();
    if (m_selection >= 0)
    {
        // An edit still open in the editor is not in the set yet and would be lost without this.
        m_propertyEditor->CommitChanges();
        StoreInstance();
    }
    return true;
}

bool ebElementEditorDialog::TransferDataToWindow()
{
    // Nothing else is copied here, since CreateControls has already filled the controls from
    // m_element.
    wxScrollingDialog::TransferDataToWindow();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Adding and deleting items

void ebElementEditorDialog::PopupAttributeSetMenu(wxMenu& menu)
{
    // PopupMenu returns once the menu is dismissed, which is why OnAddItem can keep the menu as a
    // local object.
    PopupMenu(&menu);
}

// With attribute sets in the template, a menu offers a copy of the current item or a new one from
// a set. Without them the current item is copied at once.
void ebElementEditorDialog::OnAddItem(wxCommandEvent& event)
{
    StoreInstance();
    const ebElementTemplate* found = FindElementTemplate();
    if (found && !found->GetAttributeSets().IsEmpty())
    {
        wxMenu menu;
        menu.Append(ID_COPY_ITEM, _("Copy This"));
        menu.AppendSeparator();
        wxArrayString names;
        found->GetAttributeSetNames(names);
        // Only the commands up to ID_LAST_ATTRIBUTE_SET are handled: later sets are not offered rather
        // than offered as entries that do nothing.
        const size_t offered = std::min(names.size(), size_t(ID_LAST_ATTRIBUTE_SET - ID_FIRST_ATTRIBUTE_SET + 1));
        // The command id carries the position in the names: the third name gets
        // ID_FIRST_ATTRIBUTE_SET + 2, and OnAddItemFromSet subtracts the base again.
        for (size_t i = 0; i < offered; ++i)
            menu.Append(ID_FIRST_ATTRIBUTE_SET + static_cast<int>(i), _("Add") + wxS(" ") + names[i]);
        PopupAttributeSetMenu(menu);
        return;
    }
    OnCopyItem(event);
}

void ebElementEditorDialog::AppendInstance(const EpProperties& instance)
{
    m_element.AddInstance(instance);
    RefreshInstanceList();
    // RefreshInstanceList has gone back to the first instance, so the new one at the end is
    // selected after it. With three instances its index is 2.
    SelectInstance(static_cast<int>(m_element.GetInstanceCount()) - 1);
    UpdatePreview();
}

void ebElementEditorDialog::OnCopyItem(wxCommandEvent&)
{
    // Stored first, so that the copy includes the changes already made to the selected item.
    StoreInstance();
    EpProperties instance;
    if (m_selection >= 0 && static_cast<size_t>(m_selection) < m_element.GetInstanceCount())
        instance = m_element.GetInstance(static_cast<size_t>(m_selection));
    else
        instance.SetProperty(kElementEditorValueName, wxEmptyString);
    AppendInstance(instance);
}

void ebElementEditorDialog::OnAddItemFromSet(wxCommandEvent& event)
{
    const ebElementTemplate* found = FindElementTemplate();
    if (!found)
        return;
    // The names are fetched again in the same way as for the menu, so that a position means the
    // same name in both places.
    wxArrayString names;
    found->GetAttributeSetNames(names);
    const int position = event.GetId() - ID_FIRST_ATTRIBUTE_SET;
    if (position < 0 || static_cast<size_t>(position) >= names.size())
        return;
    // The set is found by its name, so the order of the names need not be the order of the sets.
    const int set = found->FindAttributeSet(names[static_cast<size_t>(position)]);
    if (set < 0)
        return;
    StoreInstance();
    EpProperties instance;
    // The value comes first and empty; the attributes of the set follow with their default values.
    instance.SetProperty(kElementEditorValueName, wxEmptyString);
    const ebAttributeTemplateArray& attributes = found->GetAttributeSets()[static_cast<size_t>(set)].GetAttributes();
    for (size_t i = 0; i < attributes.GetCount(); ++i)
        instance.SetProperty(attributes[i].GetName(), attributes[i].GetDefaultValue());
    AppendInstance(instance);
}

void ebElementEditorDialog::OnDeleteItem(wxCommandEvent&)
{
    // One instance has to remain, so with fewer than two there is nothing to delete.
    // OnUpdateDeleteItem disables the button under the same condition.
    if (m_selection < 0 || m_element.GetInstanceCount() < 2)
        return;
    const wxString question = wxString::Format(_("Delete %s?"), m_instanceList->GetString(static_cast<unsigned>(m_selection)));
    // Only Yes deletes: Escape closes the question as Cancel, which is a No too.
    if (wxMessageBox(question, _("Delete Item"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    StoreInstance();
    m_element.RemoveInstance(static_cast<size_t>(m_selection));
    // After the removal the old index names the next instance or none. Left as it was,
    // RefreshInstanceList would store the deleted item's attributes over that neighbour.
    m_selection = -1;
    RefreshInstanceList();
    SelectInstance(m_element.GetInstanceCount() > 0 ? 0 : -1);
}

// ---------------------------------------------------------------------------------------------
// Attributes

void ebElementEditorDialog::OnAddAttribute(wxCommandEvent&)
{
    if (m_selection < 0)
        return;
    // An open edit is committed before the question appears and before the editor is given its
    // data anew.
    m_propertyEditor->CommitChanges();
    const wxString name = wxGetTextFromUser(_("Please enter an attribute name."), _("New Attribute"), wxEmptyString,
                                            this, wxDefaultCoord, wxDefaultCoord, true);
    // The text is empty both when the user cancels and when nothing is entered, and either way
    // nothing is added.
    if (name.empty())
        return;
    // StoreInstance writes properties back by name, so two with the same name could not both be
    // kept.
    if (m_attributeData.m_properties.FindProperty(name))
    {
        wxMessageBox(_("Sorry, this attribute name has already been used."), _("New Attribute"),
                     wxOK | wxICON_INFORMATION, this);
        return;
    }
    m_attributeData.m_properties.AddProperty(new wbProperty(name, wxString()));
    // Setting the same data again makes the editor take in the new property. The preview update
    // after it also stores the set into the instance.
    m_propertyEditor->SetEditorData(&m_attributeData);
    UpdatePreview();
}

void ebElementEditorDialog::OnDeleteAttribute(wxCommandEvent&)
{
    wbProperty* property = m_propertyEditor->GetSelectedProperty();
    if (!property || property->GetName() == kElementEditorValueName)
        return;
    const wxString question = wxString::Format(_("Delete attribute %s?"), property->GetName());
    if (wxMessageBox(question, _("Delete Attribute"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // The editor is detached before the property is deleted, or it would still refer to a property
    // that no longer exists. The pointer stays valid until then, because the set holds the
    // property and not the editor.
    m_propertyEditor->SetEditorData(nullptr);
    m_attributeData.m_properties.DeleteProperty(property);
    m_propertyEditor->SetEditorData(&m_attributeData);
    StoreInstance();
    UpdatePreview();
}

void ebElementEditorDialog::OnHelp(wxCommandEvent&)
{
    if (ms_helpService)
        ms_helpService->ShowHelpTopic(ms_helpTopic, this);
}

// ---------------------------------------------------------------------------------------------
// Enabling

void ebElementEditorDialog::OnUpdateAddItem(wxUpdateUIEvent& event)
{
    event.Enable(!m_readOnly);
}

void ebElementEditorDialog::OnUpdateDeleteItem(wxUpdateUIEvent& event)
{
    // Deleting needs a selected item and a second one that will remain, as OnDeleteItem checks
    // again.
    event.Enable(!m_readOnly && m_selection >= 0 && m_element.GetInstanceCount() >= 2);
}

void ebElementEditorDialog::OnUpdateAddAttribute(wxUpdateUIEvent& event)
{
    // Without a selected instance a new attribute would have nowhere to be stored.
    event.Enable(!m_readOnly && m_selection >= 0);
}

void ebElementEditorDialog::OnUpdateDeleteAttribute(wxUpdateUIEvent& event)
{
    const wbProperty* property = m_propertyEditor ? m_propertyEditor->GetSelectedProperty() : nullptr;
    // The property named by kElementEditorValueName cannot be deleted, so the button is disabled
    // for it, as it is when nothing is selected.
    event.Enable(!m_readOnly && m_selection >= 0 && property && property->GetName() != kElementEditorValueName);
}

void ebElementEditorDialog::OnUpdateHelp(wxUpdateUIEvent& event)
{
    // Both a service and a topic are needed. OnHelp itself tests just the service and relies on
    // this for the topic.
    event.Enable(ms_helpService != nullptr && ms_helpTopic != -1);
}
