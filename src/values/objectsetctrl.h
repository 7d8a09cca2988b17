// A control editing one object-set value: a choice of objects, buttons to step through, add and delete
// them, and a window listing the current object's properties with a text box for string values.
#pragma once

#include <wx/control.h>
#include <wx/panel.h>
#include <wx/variant.h>

// These forward declarations carry the same import marker as the wxWidgets headers, so that they
// agree with the real classes when the toolkit is a DLL. The code below only handles pointers to
// them, which needs no full definition.
class WXDLLIMPEXP_FWD_CORE wxButton;
class WXDLLIMPEXP_FWD_CORE wxChoice;
class WXDLLIMPEXP_FWD_CORE wxListBox;
class WXDLLIMPEXP_FWD_CORE wxMenu;
class WXDLLIMPEXP_FWD_CORE wxTextCtrl;
class wxVariantPropertyEditorWindow;

// Window styles of wxObjectSetCtrl.
#define wxOBJECTSET_ADD_DELETE_BUTTONS 0x10
// Each style is a bit of its own, so styles are joined with |, as in 0x10 | 0x100 = 0x110. Bit
// 0x40 is skipped here because the editor window's style below uses it.
#define wxOBJECTSET_PROPERTY_MENU_ITEMS 0x20
#define wxOBJECTSET_MENU_BUTTON 0x80
#define wxOBJECTSET_PROPERTY_LIST 0x100
// Window style of wxVariantPropertyEditorWindow: the text box is read-only.
#define wxVARIANT_PROPERTY_EDITOR_READONLY 0x40

// No number repeats between 7001 and 7012. A new entry needs a free number too, or events from two
// windows could not be told apart by id.
enum
{
    wxID_OBJECTSET_ADD = 7001,
    wxID_OBJECTSET_DELETE = 7002,
    wxID_OBJECTSET_PREVIOUS = 7003,
    wxID_OBJECTSET_NEXT = 7004,
    wxID_OBJECTSET_FIRST = 7005,
    wxID_OBJECTSET_LAST = 7006,
    wxID_OBJECTSET_MENU = 7007,
    wxID_OBJECTSET_CHOICE = 7008,
    wxID_OBJECTSET_PROPERTY_LIST = 7009,
    wxID_OBJECTSET_VALUE_TEXT = 7010,
    wxID_OBJECTSET_ADD_PROPERTY = 7011,
    wxID_OBJECTSET_DELETE_PROPERTY = 7012
};

class wxObjectSetCtrl : public wxControl
{
public:
    // Leaves the object without a window until Create is called. The dynamic class declaration
    // below needs a constructor without arguments to make the control at run time.
    wxObjectSetCtrl() { Init(); }
    wxObjectSetCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0)
    {
        // The members get their values before any window exists. While this constructor runs the
        // object is still a plain wxObjectSetCtrl, so Create does not reach a subclass's overrides
        // from here; a subclass that needs them calls Create from its own constructor.
        Init();
        Create(parent, id, pos, size, style);
    }
    ~wxObjectSetCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // The value being edited: the control's own copy of the set given to SetValue, which owners read
    // back when the user confirms.
    wxVariant& GetValue() { return m_value; }
    // The reading form. Writing through the non-const form above changes the set in place without
    // touching the modified flag or refreshing a list, so the caller sees to both.
    const wxVariant& GetValue() const { return m_value; }
    bool IsModified() const { return m_modified; }
    // Changes the flag alone; clearing it brings back no earlier value.
    void SetModified(bool modified) { m_modified = modified; }
    int GetSelection() const { return m_selection; }
    int GetObjectCount() const;
    wxVariant* GetObject(int index) const;
    // The object is looked up from the selection at each call, so fetch it again after the
    // selection or the set has changed rather than keeping the pointer.
    wxVariant* GetCurrentObject() const { return GetObject(m_selection); }
    int GetSelectedPropertyIndex() const;
    // Sets what the virtual getter GetNamePropertyName returns by default. An override of the
    // getter that does not read the field makes this call ineffective; the default property name
    // works the same way.
    void SetNamePropertyName(const wxString& name) { m_namePropertyName = name; }
    void SetDefaultPropertyName(const wxString& name) { m_defaultPropertyName = name; }
    wxVariantPropertyEditorWindow* GetEditorWindow() const { return m_editorWindow; }
    // Stores the pointer and nothing more: no window is created, moved or deleted by the call.
    void SetEditorWindow(wxVariantPropertyEditorWindow* window) { m_editorWindow = window; }
    wxChoice* GetObjectChoice() const { return m_choice; }
    wxMenu* GetMenu() const { return m_menu; }

    // Loads a copy of the set; edits never show in the caller's variant.
    virtual void SetValue(const wxVariant& value);
    virtual void SetSelection(int index);
    virtual wxString GetNamePropertyName() const { return m_namePropertyName; }
    virtual wxString GetDefaultPropertyName() const { return m_defaultPropertyName; }
    // The Allow hooks agree to everything by default. A subclass overrides one and returns false
    // to refuse that action.
    virtual bool AllowDeleteObject() { return true; }
    virtual bool AllowAddObject() { return true; }
    virtual bool AllowChangeProperty(int WXUNUSED(objectIndex), int WXUNUSED(propertyIndex)) { return true; }
    virtual bool AllowRenameObject(int WXUNUSED(objectIndex), const wxString& WXUNUSED(name)) { return true; }
    // Asked with an object position (adding a property) and with a property position (deleting one).
    virtual bool AllowEdit(int WXUNUSED(index)) { return true; }
    virtual bool AllowSelectObject(int WXUNUSED(index)) { return true; }
    // Accepts every name, even an empty one or one already in use, so a subclass that needs unique
    // names checks for them here.
    virtual bool IsValidNewObjectName(const wxString& WXUNUSED(name)) { return true; }
    // A list variant with the name property holding the name.
    virtual wxVariant CreateObject(const wxString& name);
    virtual wxVariant CreatePropertyValue(const wxString& name);
    virtual void OnAddObject();
    virtual void OnDeleteObject();
    virtual void OnPreviousObject();
    virtual void OnNextObject();
    virtual void OnFirstObject();
    virtual void OnLastObject();
    virtual void OnShowMenu();
    // Copy, paste, cut and duplicate do nothing in this class, and CanPasteObject below returns
    // false to match. A subclass that adds pasting overrides both the action and its test.
    virtual void OnCopyObject() {}
    virtual void OnPasteObject() {}
    virtual void OnCutObject() {}
    virtual void OnDuplicateObject() {}
    virtual bool CanPreviousObject() const;
    virtual bool CanNextObject() const;
    virtual bool CanFirstObject() const;
    virtual bool CanLastObject() const;
    virtual bool CanDeleteObject();
    virtual bool CanAddObject();
    virtual bool HasCurrentObject() const;
    virtual bool CanPasteObject() const { return false; }
    virtual bool CanAddProperty();
    virtual bool CanDeleteProperty();
    virtual void RefreshObjectList();
    virtual void RefreshPropertyList();
    virtual void ClearLists();
    virtual void SelectObject(int index);
    virtual void SelectProperty(int index);
    virtual bool IsStringProperty(int index) const;
    virtual int GetDefaultPropertyIndex() const;

    // Other names of the operations above, for callers; subclasses override the names above.
    void AddObject() { OnAddObject(); }
    // These wrappers are not virtual. A call through a base pointer still runs the most derived
    // OnDeleteObject, while a DeleteObject declared in a subclass would only hide this one.
    void DeleteObject() { OnDeleteObject(); }
    void GoPrevious() { OnPreviousObject(); }
    void GoNext() { OnNextObject(); }
    void GoFirst() { OnFirstObject(); }
    void GoLast() { OnLastObject(); }
    void ShowObjectMenu() { OnShowMenu(); }
    void Copy() { OnCopyObject(); }
    void Paste() { OnPasteObject(); }
    bool CanGoPrevious() const { return CanPreviousObject(); }
    bool CanGoNext() const { return CanNextObject(); }
    bool CanGoFirst() const { return CanFirstObject(); }
    bool CanGoLast() const { return CanLastObject(); }
    bool HasSelection() const { return HasCurrentObject(); }

protected:
    void Init();
    // The label of an object in the choice.
    wxString GetObjectLabel(int index) const;

    void OnSize(wxSizeEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnChoice(wxCommandEvent& event);
    void OnPropertyMenu(wxCommandEvent& event);

    wxVariant m_value;
    int m_selection;
    bool m_modified;
    wxString m_namePropertyName;
    wxString m_defaultPropertyName;
    wxButton* m_firstButton;
    wxButton* m_previousButton;
    wxButton* m_nextButton;
    wxButton* m_lastButton;
    wxButton* m_addButton;
    wxButton* m_deleteButton;
    wxButton* m_menuButton;
    wxChoice* m_choice;
    wxVariantPropertyEditorWindow* m_editorWindow;
    wxMenu* m_menu;
    bool m_refreshing;

private:
    wxDECLARE_DYNAMIC_CLASS(wxObjectSetCtrl);
    wxDECLARE_EVENT_TABLE();
};

// Defined after wxObjectSetCtrl because the inline GetCurrentObject calls a method of the owner,
// for which a forward declaration is not enough. Owner and parent are separate arguments, so the
// panel need not be a direct child of the control it serves.
class wxVariantPropertyEditorWindow : public wxPanel
{
public:
    wxVariantPropertyEditorWindow() { Init(); }
    wxVariantPropertyEditorWindow(wxObjectSetCtrl* owner, wxWindow* parent, wxWindowID id = wxID_ANY,
                                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                  long style = 0)
    {
        Init();
        Create(owner, parent, id, pos, size, style);
    }

    bool Create(wxObjectSetCtrl* owner, wxWindow* parent, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // The owner is asked each time, so the result follows its selection. Without an owner it is
    // null, which callers have to test for.
    wxVariant* GetCurrentObject() const { return m_owner ? m_owner->GetCurrentObject() : nullptr; }
    int GetSelectedPropertyIndex() const;
    wxListBox* GetPropertyList() const { return m_propertyList; }
    wxTextCtrl* GetValueText() const { return m_valueText; }

    void FillPropertyList();
    void ShowProperty(int index);
    void ClearValue();

    // Copying and pasting a property do nothing here and their Can tests return false; a subclass
    // overrides the action and the test together.
    virtual void OnCopyProperty() {}
    virtual void OnPasteProperty() {}
    virtual void OnAddProperty() {}
    virtual void OnDeleteProperty() {}
    virtual bool CanCopyProperty() { return false; }
    virtual bool CanPasteProperty() { return false; }
    virtual bool CanAddProperty();
    virtual bool CanDeleteProperty();
    virtual bool IsStringProperty(int index) const;

protected:
    void Init();

    void OnMenu(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnListSelected(wxCommandEvent& event);
    void OnTextChanged(wxCommandEvent& event);

    wxObjectSetCtrl* m_owner;
    wxListBox* m_propertyList;
    wxTextCtrl* m_valueText;
    bool m_suppress;

private:
    wxDECLARE_DYNAMIC_CLASS(wxVariantPropertyEditorWindow);
    wxDECLARE_EVENT_TABLE();
};
