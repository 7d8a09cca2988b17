// Tests for shape kinds that live further up the library (composites and divisions) or in the
// application, by class name, so that the base code needs none of their headers.
#pragma once

class wxShape;

// True when the shape is of the named class or a class derived from it; false for a null shape or
// a class that is not linked in.
bool qmShapeIsOfClass(const wxShape* shape, const char* className);
inline bool qmShapeIsDivision(const wxShape* shape) { return qmShapeIsOfClass(shape, "wxDivisionShape"); }
inline bool qmShapeIsComposite(const wxShape* shape) { return qmShapeIsOfClass(shape, "wxCompositeShape"); }
