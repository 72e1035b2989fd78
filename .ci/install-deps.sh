#!/usr/bin/env bash
# Installs, from Debian's archive, what building the project and its idcard
# tool needs and this machine lacks (Slurm and munge for the test of idcard
# batch on a cluster), and from the npm registry the pinned packages of the
# tool's HTML report (three.js, embedded into the tool by the build;
# puppeteer-core, which drives chromium in its browser test). Runs apt-get
# as root (through sudo when the caller is not root).
set -euo pipefail
cd "$(dirname "$0")/.."
. .ci/lib.sh
ensure_packages cmake g++ make pkg-config libgtest-dev libbenchmark-dev valgrind \
  libocct-data-exchange-dev libocct-ocaf-dev libocct-modeling-algorithms-dev \
  libocct-modeling-data-dev libocct-foundation-dev libtbb-dev nodejs chromium \
  slurm-wlm munge libcli11-dev nlohmann-json3-dev libtomlplusplus-dev libpugixml-dev \
  libxml2-utils libcsv-dev
# A Node.js from elsewhere may bring its own npm, which Debian's would clash with.
command -v npm >/dev/null || ensure_packages npm
(cd tools/idcard/print/html && npm ci --no-audit --no-fund --loglevel=error)
