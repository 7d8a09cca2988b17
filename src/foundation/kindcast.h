// The checked downcast for objects with wxWidgets class information (shapes, notes, rich-text objects,
// windows, documents), to use instead of wxDynamicCast.
//
// wxWidgets 3.2's wxDynamicCast converts its argument to the target type with a static_cast before it asks
// the class information whether the object is of that type. When it is not, that conversion is already
// undefined behaviour, even though the macro then returns null: a list of mixed shapes walked with
// wxDynamicCast(shape, qmLineShape) does it for every shape that is not a line. This asks first and
// converts only an object that is of the type.
//
//   if (auto* line = qmDynamicCast<qmLineShape>(shape)) ...
//
// Null stays null; a const object gives a const result.
#pragma once

#include <wx/object.h>

#include <type_traits>

template <class Target, class Source>
inline std::conditional_t<std::is_const_v<Source>, const Target*, Target*> qmDynamicCast(Source* object)
{
    static_assert(std::is_base_of_v<wxObject, Target>, "the target needs wxWidgets class information");
    static_assert(std::is_base_of_v<wxObject, std::remove_cv_t<Source>>,
                  "the object needs wxWidgets class information");
    if (!object || !static_cast<const wxObject*>(object)->IsKindOf(wxCLASSINFO(Target)))
        return nullptr;
    return static_cast<std::conditional_t<std::is_const_v<Source>, const Target*, Target*>>(object);
}

