// The collage's module: it starts and ends the shape library and owns what every collage view shares:
// the symbols behind the palette, the popup menus of a shape and of the empty canvas, and the collage
// clipboard. The rest of the collage finds it by its class and does without it when it is missing.
#pragma once

#include "projects/module.h"

#include <vector>

class wxMenu;
class qmCollageClipboard;
class qmCollageSymbolDatabase;

class qmCollageModule : public pmModule
{
public:
    qmCollageModule() = default;
    ~qmCollageModule() override;

    bool OnInit() override;
    bool OnPostInit() override { return true; }
    bool OnExit() override;

    qmCollageSymbolDatabase* GetSymbolDatabase() const { return m_symbolDatabase; }
    wxMenu* GetShapeMenu() const { return m_shapeMenu; }
    wxMenu* GetCollageMenu() const { return m_collageMenu; }
    qmCollageClipboard* GetClipboard() const { return m_clipboard; }

    // The registered collage module, or null.
    static qmCollageModule* Get();

private:
    void DeleteShared();

    qmCollageSymbolDatabase* m_symbolDatabase = nullptr;
    wxMenu* m_shapeMenu = nullptr;
    wxMenu* m_collageMenu = nullptr;
    qmCollageClipboard* m_clipboard = nullptr;

    wxDECLARE_DYNAMIC_CLASS(qmCollageModule);
};

// The classes the collage creates by name (the module, the document and view, the shape kinds, the
// handler, the line labels). Naming them here from the program keeps their object files, and so their
// registrations, in a program linked from static libraries.
const std::vector<wxClassInfo*>& qmCollageClassesCreatedByName();
