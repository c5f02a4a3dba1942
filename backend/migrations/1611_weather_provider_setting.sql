-- Which weather service the "import-project-weather" function asks. One row at most; none means
-- no service is configured. The "fixture" provider reads daily values by site address from the
-- JSON file at fixture_path (tests and local use). Only the service reads it.
CREATE TABLE IF NOT EXISTS app_private.weather_provider_setting (
  singleton boolean PRIMARY KEY DEFAULT true CHECK (singleton),
  provider text NOT NULL CHECK (provider IN ('fixture')),
  fixture_path text
);
REVOKE ALL ON app_private.weather_provider_setting FROM PUBLIC;
