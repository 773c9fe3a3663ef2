// Start-up of the library inside the application.
#include "ogld_comm.h"
#include "ogld_report.h"
