#!/bin/sh
# The program starts without the embedded browser's libraries: neither it nor anything it
# links needs Qt WebEngine, Quick or Qml; its browser module does, and needs nothing the
# program lacks (every symbol binds when the module is loaded into the program).
# Usage: program_libraries_test.sh PROGRAM MODULE
program=$1
module=$2
status=0
failed() { echo "FAILED: $*"; status=1; }

needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
browser_libraries='^libQt6(WebEngine|Quick|Qml|Positioning|WebChannel)'

if needed "$program" | grep -Eq "$browser_libraries"; then failed "the program links: $(needed "$program" | grep -E "$browser_libraries" | tr '\n' ' ')"; fi
# Nor through the libraries it links.
if ldd "$program" | grep -Eq "$(echo "$browser_libraries" | sed 's/^\^//')"; then failed "the program loads the browser's libraries at start"; fi
needed "$module" | grep -q '^libQt6WebEngineWidgets' || failed "the module does not link Qt WebEngine Widgets"
# The module takes the viewer's own code from the program, which exports it.
readelf --dyn-syms -W "$program" | grep -q 'CVizoViewerDlg' || failed "the program exports none of its classes"
exit $status
