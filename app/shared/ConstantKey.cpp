#include "app/shared/ConstantKey.h"
