/*
 * Defines the log category and registers the module without custom startup.
 */
#include "Modules/ModuleManager.h"
#include "VariantManagerContentLog.h"

DEFINE_LOG_CATEGORY(LogVariantContent);

IMPLEMENT_MODULE(FDefaultModuleImpl, VariantManagerContent);
