-- Views for a reporting tool: the reports still in their files, with the site's, worker's
-- and job's names, and the hours and amounts per month. Hours are the paid parts (normal,
-- overtime, night, early morning); the amount is the amount figure as the file stores it.

CREATE VIEW report_rows WITH (security_invoker = true) AS
SELECT s.name AS site,
       w.dialy_id,
       w.work_date,
       date_trunc('month', w.work_date)::date AS month,
       w.user_id,
       u.data ->> 'user_name' AS user_name,
       w.wdata1 AS job,
       j.data ->> 'order_name' AS job_name,
       w.wdata2 AS work_kind,
       w.wdata3 AS work_content,
       w.starttime,
       w.endtime,
       coalesce(w.atime, '0') + coalesce(w.ztime, '0') + coalesce(w.ntime, '0') + coalesce(w.mtime, '0') AS hours,
       w.rtime AS amount,
       w.notes
  FROM workdialy w
  JOIN sites s USING (site_id)
  LEFT JOIN site_rows u ON u.site_id = w.site_id AND u.table_name = 'user_list'
                       AND u.gone_at IS NULL AND u.data ->> 'user_id' = w.user_id
  LEFT JOIN site_rows j ON j.site_id = w.site_id AND j.table_name = 'project'
                       AND j.gone_at IS NULL AND j.data ->> 'project_number' = w.wdata1
 WHERE w.gone_at IS NULL AND (w.daykind IS NULL OR w.daykind < 10);

CREATE VIEW month_by_site WITH (security_invoker = true) AS
SELECT month, site, sum(hours) AS hours, sum(amount) AS amount, count(*) AS reports
  FROM report_rows GROUP BY month, site;

CREATE VIEW month_by_worker WITH (security_invoker = true) AS
SELECT month, site, user_id, max(user_name) AS user_name, sum(hours) AS hours, sum(amount) AS amount,
       count(*) AS reports
  FROM report_rows GROUP BY month, site, user_id;

GRANT SELECT ON report_rows, month_by_site, month_by_worker TO daylo_report, daylo_site;
