#include "platform/multilinetext.h"

#include <gtk/gtk.h>

qmMultiLineTextCtrl::qmMultiLineTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                                         const wxSize& size, long style, const wxValidator& validator,
                                         const wxString& name)
{
    Create(parent, id, value, pos, size, style, validator, name);
}

bool qmMultiLineTextCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                                 const wxSize& size, long style, const wxValidator& validator, const wxString& name)
{
    // Made here rather than by the toolkit's constructor, so that a frozen parent freezes the new control
    // through this class's freeze, which keeps the text in place.
    return wxTextCtrl::Create(parent, id, value, pos, size, style, validator, name);
}

qmMultiLineTextCtrl::~qmMultiLineTextCtrl()
{
    // The toolkit's destructor thaws a frozen control through its own thaw, which would give back a text
    // this class never swapped out.
    while (IsFrozen())
        Thaw();
}

void qmMultiLineTextCtrl::DoFreeze()
{
    // The drawing of the text view and of its scrolled frame waits for the thaw; the text stays in place.
    GtkWidget* view = GetConnectWidget();
    GTKFreezeWidget(view);
    if (m_widget != view)
        GTKFreezeWidget(m_widget);
    m_keptTextFrozen = true;
}

void qmMultiLineTextCtrl::DoThaw()
{
    if (!m_keptTextFrozen)
    {
        wxTextCtrl::DoThaw();
        return;
    }
    m_keptTextFrozen = false;
    GtkWidget* view = GetConnectWidget();
    GTKThawWidget(view);
    if (m_widget != view)
        GTKThawWidget(m_widget);
}
