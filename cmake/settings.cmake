# What a publisher sets for a release. The local stand-in services accept empty keys.
set(MARROWFEN_APPLICATION_ID "com.tinkerfall.marrowfen" CACHE STRING "The application's identifier")
set(MARROWFEN_STORE_PAGE_PREFIX "https://store.example/apps/details?id=" CACHE STRING
    "The store page's address, up to the identifier")
set(MARROWFEN_ADS_APP_KEY "" CACHE STRING "The ad mediation service's application key")
set(MARROWFEN_ATTRIBUTION_DEV_KEY "" CACHE STRING "The attribution service's developer key")
set(MARROWFEN_CHEAT_CODE "pwarbelsimoxtrundyvek" CACHE STRING
    "The coupon code that opens the way to the debug panel; empty for none")

configure_file(cmake/build_settings.h.in "${PROJECT_BINARY_DIR}/generated/build_settings.h" @ONLY ESCAPE_QUOTES)
