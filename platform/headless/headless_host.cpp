// STUB: the headless host (to be written).
