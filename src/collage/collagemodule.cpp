/*
 * Sets up what collage views share when the module starts and takes it down at exit. OnInit starts
 * the shape library first, then fills the symbol database with shapes created from their class
 * info, and finally makes the popup menus and the clipboard. The getters hand out the module's own
 * pointers, which are null before OnInit and after DeleteShared, so callers must not delete or
 * outlive them.
 */
#include "collage/collagemodule.h"

#include "collage/collageclipboard.h"
#include "collage/collagedoc.h"
#include "collage/collageshapes.h"
#include "collage/collagesymbols.h"
#include "collage/collageview.h"
#include "collage/shapehandler.h"
#include "foundation/kindcast.h"
#include "shapes/shapeutils.h"

#include <wx/intl.h>
#include <wx/menu.h>

wxIMPLEMENT_DYNAMIC_CLASS(qmCollageModule, pmModule);
pmREGISTER_MODULE(qmCollageModule);

qmCollageModule* qmCollageModule::Get()
{
    return qmDynamicCast<qmCollageModule>(pmModule::FindModule(wxCLASSINFO(qmCollageModule)));
}

// Covers a module destroyed without OnExit; after OnExit the pointers are already null and this
// does nothing.
qmCollageModule::~qmCollageModule()
{
    DeleteShared();
}

bool qmCollageModule::OnInit()
{
    InitializeShapeLibrary();
    m_symbolDatabase = new qmCollageSymbolDatabase;
    // wxTRANSLATE only marks a name for the message catalogue and leaves the literal unchanged, so
    // the table holds untranslated text.
    const struct
    {
        const char* name;
        wxClassInfo* kind;
    } symbols[] = {{wxTRANSLATE("Rectangle"), wxCLASSINFO(qmRectangleShape)},
                   {wxTRANSLATE("Rounded rectangle"), wxCLASSINFO(qmRoundedRectangleShape)},
                   {wxTRANSLATE("Circle"), wxCLASSINFO(qmCircleShape)},
                   {wxTRANSLATE("Ellipse"), wxCLASSINFO(qmEllipseShape)},
                   {wxTRANSLATE("Triangle"), wxCLASSINFO(qmTriangleShape)}};
    for (const auto& symbol : symbols)
    {
        auto* shape = qmDynamicCast<wxShape>(symbol.kind->CreateObject());
        qmAttachShapeHandler(shape);
        // The label is translated here, while the picture is looked up by the untranslated name,
        // so "Circle" selects the same picture in any language.
        m_symbolDatabase->AddSymbol(
            new qmCollageSymbol(wxGetTranslation(symbol.name), shape, qmCollageSymbolPicture(symbol.name)));
    }
    m_shapeMenu = new wxMenu;
    m_shapeMenu->Append(qmID_COLLAGE_POPUP_EDIT_SHAPE, _("Edit Shape Properties"));
    m_shapeMenu->AppendSeparator();
    m_shapeMenu->Append(qmID_COLLAGE_POPUP_CUT, _("Cut"));
    m_collageMenu = new wxMenu;
    m_collageMenu->Append(qmID_COLLAGE_POPUP_EDIT_COLLAGE, _("Edit Collage Properties"));
    m_collageMenu->AppendSeparator();
    m_collageMenu->Append(wxID_SELECTALL, _("Select All"));
    m_clipboard = new qmCollageClipboard;
    return true;
}

bool qmCollageModule::OnExit()
{
    // The symbols were built from library shapes, so they go before the library is cleaned up.
    DeleteShared();
    CleanUpShapeLibrary();
    return true;
}

void qmCollageModule::DeleteShared()
{
    // wxDELETE also nulls each pointer, which makes a second call harmless.
    wxDELETE(m_shapeMenu);
    wxDELETE(m_collageMenu);
    wxDELETE(m_clipboard);
    wxDELETE(m_symbolDatabase);
}

const std::vector<wxClassInfo*>& qmCollageClassesCreatedByName()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<wxClassInfo*> classes = {
        wxCLASSINFO(qmCollageModule),        wxCLASSINFO(qmCollageDocument),     wxCLASSINFO(qmCollageView),
        wxCLASSINFO(qmCollageTemplate),      wxCLASSINFO(qmShapeEvtHandler),     wxCLASSINFO(qmRectangleShape),
        wxCLASSINFO(qmRoundedRectangleShape), wxCLASSINFO(qmEllipseShape),       wxCLASSINFO(qmCircleShape),
        wxCLASSINFO(qmCircleShadowShape),    wxCLASSINFO(qmTriangleShape),       wxCLASSINFO(qmOctagonShape),
        wxCLASSINFO(qmSemiCircleShape),      wxCLASSINFO(qmGroupShape),          wxCLASSINFO(qmTextBoxShape),
        wxCLASSINFO(qmBitmapShape),          wxCLASSINFO(qmLineShape),           wxCLASSINFO(qmLabelShape)};
    return classes;
}
