#!/bin/sh
# Both programs report the one version the build is configured with.
# Usage: version_test.sh VIEWER CLI VERSION
. "$(dirname "$0")/common.sh"
viewer=$1
cli=$2
version=$3

viewer_out=$("$viewer" --version) || failed "vizoviewer --version exited $?"
cli_out=$("$cli" --version) || failed "vizoviewer-cli --version exited $?"
check test "$viewer_out" = "VizoViewer $version"
check test "$cli_out" = "$viewer_out"
exit $fail
