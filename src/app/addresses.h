// The maker's addresses that the program names: the forum and support web pages ("tool:forums",
// "tool:web"), the recipient of crash reports, and the namespace written into project files. They
// live here only, so that moving a page is one edit.
#pragma once

constexpr const char* qmFORUM_WEB_ADDRESS = "https://www.veltrane.com/quillmere/forum";
constexpr const char* qmSUPPORT_WEB_ADDRESS = "https://www.veltrane.com/quillmere/support";
constexpr const char* qmCRASH_REPORT_MAIL_ADDRESS = "support@veltrane.com";
constexpr const char* qmPROJECT_FILE_NAMESPACE = "http://www.veltrane.com/quillmere";
