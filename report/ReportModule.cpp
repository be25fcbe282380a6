#include "report/ProgressReport.h"

// The module file "report": the progress report.
VK_MODULE(report::ProgressReport)
