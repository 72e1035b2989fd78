#!/usr/bin/env bash
# Installs, from Debian's archive, what building the project and its idcard
# tool needs and this machine lacks (Slurm and munge for the test of idcard
# batch on a cluster). Runs apt-get as root (through sudo when
# the caller is not root).
set -euo pipefail
cd "$(dirname "$0")/.."
. .ci/lib.sh
ensure_packages cmake g++ make pkg-config libgtest-dev libbenchmark-dev valgrind \
  libocct-data-exchange-dev libocct-ocaf-dev libocct-modeling-algorithms-dev \
  libocct-modeling-data-dev libocct-foundation-dev libtbb-dev \
  slurm-wlm munge
