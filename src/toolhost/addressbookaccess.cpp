/*
 * Gives callers a usable object in either case: the installed access, or one shared base-class
 * object whose methods find and store nothing.
 */
#include "toolhost/addressbookaccess.h"

namespace
{
qmAddressBookAccess* g_addressBookAccess = nullptr;

qmAddressBookAccess& AddressBookAccessEmpty()
{
    static qmAddressBookAccess empty;
    return empty;
}
} // namespace

qmAddressBookAccess& qmGetAddressBookAccess()
{
    return g_addressBookAccess ? *g_addressBookAccess : AddressBookAccessEmpty();
}

qmAddressBookAccess* qmSetAddressBookAccess(qmAddressBookAccess* access)
{
    // Lets a caller that installs an access temporarily restore this one.
    qmAddressBookAccess* previous = g_addressBookAccess;
    g_addressBookAccess = access;
    return previous;
}
