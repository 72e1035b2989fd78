#!/usr/bin/env bash
# Builds the benchmarks and runs each once at its smallest size: a check that
# they build and run, not a measurement.
set -euo pipefail
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
build/bench/bench/job_bench --benchmark_filter='/1000/' --benchmark_min_time=0.01
build/bench/bench/table_bench --benchmark_filter='/1000$' --benchmark_min_time=0.01
build/bench/bench/tool/tool_bench --runs 1 --sizes 200 --kinds flat,single --shared ''
build/bench/bench/tool/tool_bench --runs 1 --sizes 2 --kinds instanced,freeform --shared ''
build/bench/bench/tool/shape_bench --runs 1 --sizes 25 --shared ''
build/bench/bench/tool/quality_bench --runs 1 --sizes 200 --shared ''
build/bench/bench/tool/batch_bench --files 8 --jobs 1,2 --runs 1
