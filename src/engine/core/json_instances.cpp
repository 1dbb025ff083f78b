/*
 * Emits the single set of template definitions that the header declares extern.
 */
#include "engine/core/json_instances.h"

STARLANE_JSON_INSTANCES(template)
