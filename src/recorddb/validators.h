// Validators that bind a form control to one column of the current record of a table view.
//
// A record validator moves the column's stored value into its control (TransferToWindow), writes an edited
// value back as one undoable data command through the view (TransferFromWindow, which goes through
// wbViewTableBase::SetValue), empties the control when no record is current (ResetWindow), enables the
// control only while the view has a database and a current record, and scrolls a focused control into view.
// Transfers without a view, a database or a current record return false and touch nothing. Record validators
// never refuse input (Validate is always true).
//
// A stored value of another type than the column's (left by a change of the column's type) is shown as
// empty, 0, unchecked or an empty set, and is written back only when the user changes the control.
//
// Two facet validators bind a dialog control to one named facet of a facet bag instead of a record column.
#pragma once

#include "images/imagevalidator.h"
#include "values/variantvalidator.h"

#include <wx/event.h>
#include <wx/validate.h>
#include <wx/variant.h>

class WXDLLIMPEXP_FWD_CORE wxSpinEvent;
class wbColumnDefinition;
class wxObjectSetCtrl;
class wbFacets;
class wbViewTableBase;

// Scrolls a scrolled parent vertically so that the control's top is at the top of the view, when the control
// is not wholly visible; does nothing for a control that is, or whose parent does not scroll.
void wbScrollWindowIntoView(wxWindow* window);

// Sets a process-wide flag for as long as it lives, unless the flag was already set; a handler that finds it
// set does nothing, so that a transfer that raises the same kind of event again is not handled twice.
class wbReentryGuard
{
public:
    explicit wbReentryGuard(bool& flag) : m_flag(flag), m_entered(!flag) { m_flag = true; }
    ~wbReentryGuard()
    {
        if (m_entered)
            m_flag = false;
    }
    wbReentryGuard(const wbReentryGuard&) = delete;
    wbReentryGuard& operator=(const wbReentryGuard&) = delete;
    // False when the flag was already set on entry.
    bool Entered() const { return m_entered; }

private:
    bool& m_flag;
    bool m_entered;
};

class wbValidatorBase : public wxValidator
{
public:
    wbValidatorBase();
    wbValidatorBase(wbViewTableBase* view, const wbColumnDefinition* columnDefinition, const wxString& columnName);
    wbValidatorBase(const wbValidatorBase& other);
    ~wbValidatorBase() override;

    bool Copy(const wbValidatorBase& other);
    bool Validate(wxWindow* WXUNUSED(parent)) override { return true; }

    virtual void ResetWindow() = 0;
    // Writes the control back when it holds an edit not yet written.
    virtual void TransferIfModified();

    wbViewTableBase* GetView() const { return m_view; }
    const wxString& GetColumnName() const { return m_columnName; }
    const wbColumnDefinition* GetColumnDefinition() const { return m_columnDefinition; }
    // The column's type code, 0 without a definition.
    int GetColumnType() const;
    bool IsModified() const { return m_modified; }
    bool IsUpdatingWindow() const { return m_updatingWindow; }

    // Each takes only events of the validator's own control.
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSetFocus(wxFocusEvent& event);

protected:
    // A view with a database and a current record: the precondition of every transfer.
    bool CanTransfer() const;
    // The stored value of the column in the current record (null when it cannot be read).
    wxVariant ReadStoredValue() const;
    // Writes a value named after the column through the view.
    bool WriteValue(const wxVariant& value);
    // Remembers what the control shows after a transfer into it. When the stored value could not be shown
    // (another type, or a text the control cannot select), the control is compared with what it showed
    // instead of with the stored value, so that showing a record never overwrites what it holds.
    void NoteShown(const wxVariant& shown, bool storedShownAsIs);
    // The value an edit is measured against: the stored one, or what was shown when that could not be.
    wxVariant Baseline(const wxVariant& stored) const;
    // True for an event of the validator's own control; another control's event is passed on.
    bool IsOwnEvent(wxEvent& event) const;
    // Writes the control back under the handler kind's flag, unless a write of that kind is already running.
    void TransferGuarded(bool& flag);

    wbViewTableBase* m_view;
    wxString m_columnName;
    wbColumnDefinition* m_columnDefinition;
    bool m_updatingWindow;
    bool m_modified;
    wxVariant m_shownValue;
    bool m_compareWithShown;

private:
    wxDECLARE_ABSTRACT_CLASS(wbValidatorBase);
    wxDECLARE_EVENT_TABLE();
};

// wxComboBox, wxChoice or wxListBox; text columns (by item text) and integer columns (by position).
class wbChoiceValidator : public wbValidatorBase
{
public:
    wbChoiceValidator() = default;
    wbChoiceValidator(wbViewTableBase* view, const wbColumnDefinition* columnDefinition, const wxString& columnName)
        : wbValidatorBase(view, columnDefinition, columnName)
    {
    }
    wbChoiceValidator(const wbChoiceValidator& other) : wbValidatorBase(other) {}
    wxObject* Clone() const override { return new wbChoiceValidator(*this); }

    bool TransferToWindow() override;
    bool TransferFromWindow() override;
    void ResetWindow() override;

    void OnChoiceSelected(wxCommandEvent& event);
    void OnListBoxSelected(wxCommandEvent& event);

private:
    wxDECLARE_DYNAMIC_CLASS(wbChoiceValidator);
    wxDECLARE_EVENT_TABLE();
};

// wxTextCtrl; text columns, and integer columns as decimal text. Typing is committed as one edit after more
// than 5 seconds without a keystroke, on loss of focus, or when the form leaves the record.
class wbTextValidator : public wbValidatorBase
{
public:
    wbTextValidator() = default;
    wbTextValidator(wbViewTableBase* view, const wbColumnDefinition* columnDefinition, const wxString& columnName)
        : wbValidatorBase(view, columnDefinition, columnName)
    {
    }
    wbTextValidator(const wbTextValidator& other) : wbValidatorBase(other) { Copy(other); }
    wxObject* Clone() const override { return new wbTextValidator(*this); }
    bool Copy(const wbTextValidator& other);

    bool TransferToWindow() override;
    bool TransferFromWindow() override;
    void ResetWindow() override;

    void OnText(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);

    long GetLastChangeTime() const { return m_lastChangeTime; }

    // Seconds idle typing must exceed before it is committed.
    static constexpr int sm_commitDelaySeconds = 5;

protected:
    // Whole seconds of a monotonic clock.
    virtual long GetClockSeconds() const;

    long m_lastChangeTime = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(wbTextValidator);
    wxDECLARE_EVENT_TABLE();
};

// wxSpinCtrl; integer columns.
class wbIntegerRangeValidator : public wbValidatorBase
{
public:
    wbIntegerRangeValidator() = default;
    wbIntegerRangeValidator(wbViewTableBase* view, const wbColumnDefinition* columnDefinition,
                            const wxString& columnName)
        : wbValidatorBase(view, columnDefinition, columnName)
    {
    }
    wbIntegerRangeValidator(const wbIntegerRangeValidator& other) : wbValidatorBase(other) {}
    wxObject* Clone() const override { return new wbIntegerRangeValidator(*this); }

    bool TransferToWindow() override;
    bool TransferFromWindow() override;
    void ResetWindow() override;

    void OnSpinCtrl(wxSpinEvent& event);
    void OnSpin(wxSpinEvent& event);

private:
    wxDECLARE_DYNAMIC_CLASS(wbIntegerRangeValidator);
    wxDECLARE_EVENT_TABLE();
};

// wxCheckBox; yes/no columns.
class wbBoolValidator : public wbValidatorBase
{
public:
    wbBoolValidator() = default;
    wbBoolValidator(wbViewTableBase* view, const wbColumnDefinition* columnDefinition, const wxString& columnName)
        : wbValidatorBase(view, columnDefinition, columnName)
    {
    }
    wbBoolValidator(const wbBoolValidator& other) : wbValidatorBase(other) {}
    wxObject* Clone() const override { return new wbBoolValidator(*this); }

    bool TransferToWindow() override;
    bool TransferFromWindow() override;
    void ResetWindow() override;

    void OnCheckBox(wxCommandEvent& event);

private:
    wxDECLARE_DYNAMIC_CLASS(wbBoolValidator);
    wxDECLARE_EVENT_TABLE();
};

// The set controls: the control edits its own copy, and a modified control's value is written back whole.
class wbSetValidatorBase : public wbValidatorBase
{
public:
    wbSetValidatorBase() = default;
    wbSetValidatorBase(wbViewTableBase* view, const wbColumnDefinition* columnDefinition,
                       const wxString& columnName)
        : wbValidatorBase(view, columnDefinition, columnName)
    {
    }
    wbSetValidatorBase(const wbSetValidatorBase& other) : wbValidatorBase(other) {}

    bool TransferToWindow() override;
    bool TransferFromWindow() override;
    void ResetWindow() override;

protected:
    // The control when it is of the served class and the column of a served type, else null.
    virtual wxObjectSetCtrl* GetServedControl() const = 0;

private:
    // Set while the control's own edit is written into the record (and so loaded back into the control).
    bool m_reloadingOwnWrite = false;

    wxDECLARE_ABSTRACT_CLASS(wbSetValidatorBase);
};

// wxMediaSetCtrl; media-set and image columns.
class wbMediaSetValidator : public wbSetValidatorBase
{
public:
    wbMediaSetValidator() = default;
    wbMediaSetValidator(wbViewTableBase* view, const wbColumnDefinition* columnDefinition,
                        const wxString& columnName)
        : wbSetValidatorBase(view, columnDefinition, columnName)
    {
    }
    wbMediaSetValidator(const wbMediaSetValidator& other) : wbSetValidatorBase(other) {}
    wxObject* Clone() const override { return new wbMediaSetValidator(*this); }

protected:
    wxObjectSetCtrl* GetServedControl() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(wbMediaSetValidator);
};

// wxObjectSetCtrl; object-set columns.
class wbObjectSetValidator : public wbSetValidatorBase
{
public:
    wbObjectSetValidator() = default;
    wbObjectSetValidator(wbViewTableBase* view, const wbColumnDefinition* columnDefinition,
                         const wxString& columnName)
        : wbSetValidatorBase(view, columnDefinition, columnName)
    {
    }
    wbObjectSetValidator(const wbObjectSetValidator& other) : wbSetValidatorBase(other) {}
    wxObject* Clone() const override { return new wbObjectSetValidator(*this); }

protected:
    wxObjectSetCtrl* GetServedControl() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(wbObjectSetValidator);
};

// A dialog control bound to a text, number or yes/no facet; a missing facet is added empty.
class wbGenericFacetValidator : public wxGenericVariantValidator
{
public:
    wbGenericFacetValidator(wbFacets* facets, const wxString& facetName);
    wbGenericFacetValidator(const wbGenericFacetValidator& other);
    wxObject* Clone() const override { return new wbGenericFacetValidator(*this); }

    // Points the validator at the facet (adding an empty text facet when missing); false without a bag or
    // a name.
    virtual bool BindFacet();

protected:
    wbFacets* m_facets;
    wxString m_facetName;

private:
    wxDECLARE_CLASS(wbGenericFacetValidator);
};

// A picture control bound to a picture facet; a missing facet is added as an empty picture.
class wbImageFacetValidator : public wxImageValidator
{
public:
    wbImageFacetValidator(wbFacets* facets, const wxString& facetName);
    wbImageFacetValidator(const wbImageFacetValidator& other);
    wxObject* Clone() const override { return new wbImageFacetValidator(*this); }

    // Points the validator at the facet's image block; false without a bag or a name, or when the facet is
    // not a picture.
    virtual bool BindFacet();

protected:
    wbFacets* m_facets;
    wxString m_facetName;

private:
    wxDECLARE_CLASS(wbImageFacetValidator);
};
