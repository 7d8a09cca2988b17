#include "books/bookview.h"

wxIMPLEMENT_DYNAMIC_CLASS(qmBookView, wxView);
