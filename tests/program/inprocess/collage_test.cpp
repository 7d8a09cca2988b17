// A writer's collage scraps: the collage module is running in the program and every class the collage
// makes by name (from files, from the palette, from copies) is in it.
#include "inprocess/programsession.h"

#include "collage/collagemodule.h"
#include "collage/collagesymbols.h"
#include "projects/module.h"

#include <gtest/gtest.h>

#include <memory>

TEST_F(WriterFirstHour, TheCollageModuleRunsAndEveryCollageClassCanBeMadeByName)
{
    auto* module = wxDynamicCast(pmModule::FindModule(wxCLASSINFO(qmCollageModule)), qmCollageModule);
    ASSERT_NE(module, nullptr);
    ASSERT_NE(module->GetSymbolDatabase(), nullptr);
    EXPECT_EQ(module->GetSymbolDatabase()->GetSymbols().size(), 5u);
    for (const char* name :
         {"qmCollageDocument", "qmCollageView", "qmShapeEvtHandler", "qmRectangleShape", "qmRoundedRectangleShape",
          "qmEllipseShape", "qmCircleShape", "qmCircleShadowShape", "qmTriangleShape", "qmOctagonShape",
          "qmSemiCircleShape", "qmGroupShape", "qmTextBoxShape", "qmBitmapShape", "qmLineShape", "qmLabelShape"})
    {
        std::unique_ptr<wxObject> object(wxCreateDynamicObject(name));
        EXPECT_NE(object, nullptr) << name;
    }
}
