window_checks() { :; }
