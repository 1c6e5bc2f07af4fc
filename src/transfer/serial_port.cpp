#include "transfer/serial_port.h"

int PortNumber = 0;
