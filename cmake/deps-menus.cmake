# The host of the privacy-policy page that the consent dialog opens (http://HOST/PrivacyPolicy.html).
set(KICKLINE_PRIVACY_HOST "kickline.example.org" CACHE STRING "Host of the privacy-policy page")
target_compile_definitions(kickline_engine PUBLIC KICKLINE_PRIVACY_HOST="${KICKLINE_PRIVACY_HOST}")
