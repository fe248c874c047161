# One fuzz target per parser of outside input; each has its seed corpus in
# corpus/<name>/ and may have a dictionary <name>.dict.
set(QS_FUZZ_TARGETS
  digest_challenge device_info rss_feed model_json project_file operator_config update_version bridge_args)
set(QS_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
