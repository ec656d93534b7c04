-- Each site's login role writes only its own site's rows; the report role reads all.
DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'daylo_site') THEN
        CREATE ROLE daylo_site NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'daylo_report') THEN
        CREATE ROLE daylo_report NOLOGIN;
    END IF;
END $$;

-- The site of the connected role (NULL for any other role).
CREATE FUNCTION daylo_current_site() RETURNS integer
    LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
    AS $$ SELECT site_id FROM sites WHERE role_name = session_user $$;

-- Binds a site to its file's identity on its first run, and refuses a file whose identity is
-- another site's, or a file that is not the site's own. Returns the site's id.
CREATE FUNCTION daylo_claim_site(p_site text, p_identity text, p_path text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    AS $$
DECLARE
    s sites;
    other sites;
BEGIN
    SELECT * INTO s FROM sites
     WHERE CASE WHEN p_site IS NULL THEN role_name = session_user ELSE name = p_site END
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'DL001',
            MESSAGE = format('拠点がありません（%s）。sync-setup --site で作ってください', coalesce(p_site, session_user));
    END IF;
    IF s.role_name IS DISTINCT FROM session_user
       AND NOT (SELECT rolsuper FROM pg_roles WHERE rolname = session_user) THEN
        RAISE EXCEPTION USING ERRCODE = 'DL002',
            MESSAGE = format('ロール %s は拠点 %s に書き込めません', session_user, s.name);
    END IF;
    SELECT * INTO other FROM sites WHERE file_identity = p_identity AND site_id <> s.site_id;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'DL003',
            MESSAGE = format('同じ識別子 %s のファイルが二つあります: %s（拠点 %s）と %s（拠点 %s）。コピーは同期しません',
                             p_identity, other.file_path, other.name, p_path, s.name);
    END IF;
    IF s.file_identity IS NOT NULL AND s.file_identity <> p_identity THEN
        RAISE EXCEPTION USING ERRCODE = 'DL004',
            MESSAGE = format('%s は拠点 %s のファイルではありません（識別子 %s。拠点のファイルは %s で識別子 %s）',
                             p_path, s.name, p_identity, s.file_path, s.file_identity);
    END IF;
    UPDATE sites SET file_identity = p_identity, file_path = p_path, bound_at = coalesce(bound_at, now())
     WHERE site_id = s.site_id;
    RETURN s.site_id;
END $$;

REVOKE ALL ON FUNCTION daylo_claim_site(text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION daylo_claim_site(text, text, text) TO daylo_site;
GRANT EXECUTE ON FUNCTION daylo_current_site() TO daylo_site, daylo_report;

ALTER TABLE workdialy ENABLE ROW LEVEL SECURITY;
ALTER TABLE site_rows ENABLE ROW LEVEL SECURITY;
ALTER TABLE sync_runs ENABLE ROW LEVEL SECURITY;
ALTER TABLE sites ENABLE ROW LEVEL SECURITY;

CREATE POLICY own_site ON workdialy TO daylo_site
    USING (site_id = daylo_current_site()) WITH CHECK (site_id = daylo_current_site());
CREATE POLICY own_site ON site_rows TO daylo_site
    USING (site_id = daylo_current_site()) WITH CHECK (site_id = daylo_current_site());
CREATE POLICY own_site ON sync_runs TO daylo_site
    USING (site_id = daylo_current_site()) WITH CHECK (site_id = daylo_current_site());
CREATE POLICY own_site ON sites FOR SELECT TO daylo_site USING (site_id = daylo_current_site());
CREATE POLICY read_all ON workdialy FOR SELECT TO daylo_report USING (true);
CREATE POLICY read_all ON site_rows FOR SELECT TO daylo_report USING (true);
CREATE POLICY read_all ON sync_runs FOR SELECT TO daylo_report USING (true);
CREATE POLICY read_all ON sites FOR SELECT TO daylo_report USING (true);

GRANT SELECT, INSERT, UPDATE ON workdialy, site_rows, sync_runs TO daylo_site;
GRANT SELECT ON sites TO daylo_site;
GRANT USAGE ON SEQUENCE sync_runs_run_id_seq TO daylo_site;
GRANT SELECT ON workdialy, site_rows, sync_runs, sites TO daylo_report;
