#pragma once
#include "support/captured_log.h"
